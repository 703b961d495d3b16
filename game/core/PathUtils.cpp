/*
 * Cuts a path at its extension: "a/b.prefab" gives "a/b", while ".x" gives an empty string.
 */
#include "game/core/PathUtils.h"

namespace game {

std::string PathUtils::RemovePathExtension(std::string_view str) {
  if (str.size() < 2) return {};
  size_t dot = str.rfind(CHAR_DOT, str.size() - 2);
  if (dot == std::string_view::npos || dot == 0) return {};
  return std::string(str.substr(0, dot));
}

}  // namespace game
