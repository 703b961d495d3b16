#include "game/core/StringUtils.h"

#include <cctype>

namespace game {
namespace {

// The words are those of the pattern
//   [A-Z]{2,}(?=[A-Z][a-z]+[0-9]*|\b) | [A-Z]?[a-z]+[0-9]* | [A-Z] | [0-9]+
// tried in that order at each position, as a backtracking engine would. Written out by hand:
// the standard library's engine gets the look-ahead wrong ("UIScreen2" gave "uis_creen2").
bool Upper(char c) { return c >= 'A' && c <= 'Z'; }
bool Lower(char c) { return c >= 'a' && c <= 'z'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool WordChar(char c) { return Upper(c) || Lower(c) || Digit(c) || c == '_'; }

// Length of the word starting at `i`, 0 when none starts there.
size_t WordAt(std::string_view s, size_t i) {
  const size_t n = s.size();
  auto at = [&](size_t k) { return k < n ? s[k] : '\0'; };

  size_t capitals = 0;
  while (Upper(at(i + capitals))) ++capitals;
  for (size_t k = capitals; k >= 2; --k) {  // greedy, giving back one capital at a time
    size_t end = i + k;
    bool capitalisedWordFollows = Upper(at(end)) && Lower(at(end + 1));
    bool boundary = end == n || !WordChar(s[end]);  // the run itself ends in a word character
    if (capitalisedWordFollows || boundary) return k;
  }

  size_t k = i;
  if (Upper(at(k)) && Lower(at(k + 1))) ++k;
  if (Lower(at(k))) {
    while (Lower(at(k))) ++k;
    while (Digit(at(k))) ++k;
    return k - i;
  }
  if (Upper(at(i))) return 1;
  k = i;
  while (Digit(at(k))) ++k;
  return k - i;
}

}  // namespace

std::string StringUtils::ToSnakeCase(std::string_view str) {
  std::string result;
  result.reserve(str.size() + 4);
  for (size_t i = 0; i < str.size();) {
    size_t length = WordAt(str, i);
    if (length == 0) {
      ++i;
      continue;
    }
    if (i != 0) result += SnakeCaseSeparator;
    for (size_t k = i; k < i + length; ++k)
      result += static_cast<char>(std::tolower(static_cast<unsigned char>(str[k])));
    i += length;
  }
  return result;
}

}  // namespace game
