#pragma once
// Path text helpers for asset links.
#include <string>
#include <string_view>

namespace game {

class PathUtils {
 public:
  static constexpr char CHAR_DOT = '.';

  // The text before its extension's dot. The dot is the last one at or before the
  // second-to-last character and must not be the first character; a text without such a dot
  // (or shorter than two characters) gives the empty string.
  static std::string RemovePathExtension(std::string_view str);
};

}  // namespace game
