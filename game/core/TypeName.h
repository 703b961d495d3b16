#pragma once
// The plain (unqualified) name of a C++ type, worked out at compile time. Services are found
// in the scene, and settings assets in the resource folder, under this name, so
// `game::LevelsManager` is looked up as "LevelsManager".
#include <string_view>

namespace game {

template <class T>
constexpr std::string_view TypeNameOf() {
  // GCC and Clang spell the type after "T = " in the function signature.
  std::string_view signature = __PRETTY_FUNCTION__;
  size_t start = signature.find("T = ");
  if (start == std::string_view::npos) return "Unknown";
  start += 4;
  size_t end = signature.find_first_of(";]", start);
  std::string_view full = signature.substr(start, end - start);
  size_t colons = full.rfind("::");
  return colons == std::string_view::npos ? full : full.substr(colons + 2);
}

}  // namespace game
