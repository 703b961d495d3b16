/*
 * Converts keys to names and back through one table indexed by the enum's value, so the order of
 * the table must match the enum.
 */
#include "engine/input/Key.h"

#include <array>

namespace eng {
namespace {

constexpr std::array<std::string_view, KeyCount> Names = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Up", "Down", "Left", "Right",
    "Space", "Enter", "Escape", "Backspace", "Tab",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// A missing name would leave the last slot empty and fail here.
static_assert(Names.back() == "F12", "Key names must follow the Key enum one for one");

}  // namespace

std::string_view KeyName(Key key) {
  auto index = static_cast<size_t>(key);
  return index < Names.size() ? Names[index] : Names[0];
}

Key KeyFromName(std::string_view name) {
  // Starts past "None", which gives Key::None anyway.
  for (size_t i = 1; i < Names.size(); ++i)
    if (Names[i] == name) return static_cast<Key>(i);
  return Key::None;
}

}  // namespace eng
