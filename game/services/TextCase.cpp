/*
 * Changes the case of UTF-8 text one code point at a time. The text functions decode to UTF-32,
 * step over colour tags, map the remaining letters in place and encode the result again. A letter
 * is looked up in constant tables that serve both directions: fixed-distance blocks, then
 * alternating blocks, then single pairs, with a few extra small letters that only map upwards. A
 * letter found nowhere comes back unchanged.
 */
#include "game/services/TextCase.h"

#include "engine/ui/Utf8.h"

namespace game {
namespace {

bool In(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Blocks where capitals and small letters alternate; `upperEven` says which comes first.
struct AlternatingBlock {
  // Both ends are inclusive. Each block starts on a capital and ends on a small letter, so the
  // partner at c + 1 or c - 1 stays inside it.
  char32_t first, last;
  bool upperEven;
};

constexpr AlternatingBlock Alternating[] = {
    {0x0100, 0x012F, true},  {0x0132, 0x0137, true},  {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
    {0x0179, 0x017E, false}, {0x01CD, 0x01DC, false}, {0x01DE, 0x01EF, true},  {0x01F8, 0x021F, true},
    {0x0222, 0x0233, true},  {0x03D8, 0x03EF, true},  {0x0460, 0x0481, true},  {0x048A, 0x04BF, true},
    {0x04C1, 0x04CE, false}, {0x04D0, 0x052F, true},  {0x1E00, 0x1E95, true},  {0x1EA0, 0x1EFF, true},
};

// Blocks where every capital sits a fixed distance below its small letter.
struct OffsetBlock {
  char32_t upperFirst, upperLast;
  char32_t distance;
};

constexpr OffsetBlock Offset[] = {
    {U'A', U'Z', 32},     {0x00C0, 0x00D6, 32}, {0x00D8, 0x00DE, 32}, {0x0388, 0x038A, 37},
    {0x038E, 0x038F, 63}, {0x0391, 0x03A1, 32}, {0x03A3, 0x03AB, 32}, {0x0400, 0x040F, 80},
    {0x0410, 0x042F, 32}, {0x0531, 0x0556, 48}, {0xFF21, 0xFF3A, 32},
};

// The pairs that fit no block: capital, small.
constexpr char32_t Single[][2] = {
    {0x0178, 0x00FF}, {0x0130, U'i'}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x04C0, 0x04CF}, {0x1E9E, 0x00DF},
};

bool IsCased(char32_t c) { return ToUpperLetter(c) != c || ToLowerLetter(c) != c; }

// A colour tag starting at `i` ("<color=...>" or "</color>"), as the interface parses them.
size_t ColourTagLength(const std::u32string& text, size_t i) {
  if (text[i] != U'<') return 0;
  auto startsWith = [&](std::u32string_view word) {
    if (text.size() - i < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
      if (ToLowerLetter(text[i + k]) != word[k]) return false;
    return true;
  };
  if (!startsWith(U"<color=") && !startsWith(U"</color>")) return 0;
  // An unclosed tag counts as plain text and is mapped. "<color=red>" gives 7 + 3 + 1 = 11.
  size_t end = text.find(U'>', i);
  return end == std::u32string::npos ? 0 : end - i + 1;
}

template <class Map>
std::string MapText(std::string_view text, Map map) {
  std::u32string letters = eng::DecodeUtf8(text);
  for (size_t i = 0; i < letters.size();) {
    if (size_t tag = ColourTagLength(letters, i)) {
      i += tag;
      continue;
    }
    letters[i] = map(letters, i);
    ++i;
  }
  return eng::EncodeUtf8(letters);
}

}  // namespace

char32_t ToUpperLetter(char32_t c) {
  if (c < 0x80) return In(c, U'a', U'z') ? c - 32 : c;
  for (const auto& b : Offset)
    if (In(c, b.upperFirst + b.distance, b.upperLast + b.distance)) return c - b.distance;
  // Parity picks out the small letters: 0x0101 is odd in a block whose capitals are even, so it
  // gives 0x0100.
  for (const auto& b : Alternating)
    if (In(c, b.first, b.last) && ((c % 2 == 0) != b.upperEven)) return c - 1;
  for (const auto& pair : Single)
    if (pair[1] == c && pair[0] != 0x1E9E && pair[0] != 0x0130) return pair[0];
  switch (c) {
    case 0x0131: return U'I';   // dotless i
    case 0x017F: return U'S';   // long s
    case 0x03C2: return 0x03A3; // final sigma
    default: return c;
  }
}

char32_t ToLowerLetter(char32_t c) {
  if (c < 0x80) return In(c, U'A', U'Z') ? c + 32 : c;
  for (const auto& b : Offset)
    if (In(c, b.upperFirst, b.upperLast)) return c + b.distance;
  for (const auto& b : Alternating)
    if (In(c, b.first, b.last) && ((c % 2 == 0) == b.upperEven)) return c + 1;
  for (const auto& pair : Single)
    if (pair[0] == c) return pair[1];
  return c;
}

std::string ToUpperText(std::string_view text) {
  return MapText(text, [](const std::u32string& letters, size_t i) { return ToUpperLetter(letters[i]); });
}

std::string ToLowerText(std::string_view text) {
  return MapText(text, [](const std::u32string& letters, size_t i) {
    char32_t c = letters[i];
    if (c == 0x03A3) {
      // The letter before is already lowered and the one after is not yet, so the test has to
      // accept either case. In ΣΑΣ the first sigma has no letter before it and becomes σ, the last
      // becomes ς.
      bool afterLetter = i > 0 && IsCased(letters[i - 1]);
      bool beforeLetter = i + 1 < letters.size() && IsCased(letters[i + 1]);
      // The explicit type matches the other return; a lambda without a declared return type needs
      // both to agree.
      if (afterLetter && !beforeLetter) return char32_t{0x03C2};
    }
    return ToLowerLetter(c);
  });
}

}  // namespace game
