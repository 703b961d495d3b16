#pragma once
// Rumble: short vibrations through the first connected game controller that can rumble (SDL).
// The game's haptics use it on the desktop; without such a controller nothing rumbles and
// IsAvailable() says so. SDL's game-controller subsystem is started on first use. Main
// thread only.
#include <cstdint>

namespace eng {

class Rumble {
 public:
  static bool IsAvailable();
  // Motor strengths 0..1 (low and high frequency) for `milliseconds`; false when nothing
  // rumbled.
  static bool Play(float lowStrength, float highStrength, uint32_t milliseconds);
};

}  // namespace eng
