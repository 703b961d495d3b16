#pragma once
// Our key codes: what game code asks Input about, and what recordings store by name. The
// platform bridge (InputSdl) maps device key codes onto these; keys it does not know are
// dropped there, so game code never sees device codes.
#include <cstdint>
#include <string_view>

namespace eng {

enum class Key : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Up, Down, Left, Right,
  Space, Enter, Escape, Backspace, Tab,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

inline constexpr int KeyCount = static_cast<int>(Key::Count);

// "A", "Num7", "Left", "F10"; "None" for Key::None and anything out of range.
std::string_view KeyName(Key key);
// The inverse of KeyName; Key::None for an unknown name.
Key KeyFromName(std::string_view name);

}  // namespace eng
