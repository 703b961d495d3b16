#pragma once
// NewInputInfo: what the pointer reader reports on every physics step of a drag, for the
// on-screen sticks. Positions are screen pixels (origin bottom-left, y up).
#include <glm/vec2.hpp>

namespace game {

struct NewInputInfo {
  glm::vec2 MousePosition{0.0f};  // the pointer now
  glm::vec2 FrameDelta{0.0f};     // unit vector from the trailing point to the pointer; 0 when still
  glm::vec2 Direction{0.0f};      // unit vector from the press to the pointer; 0 at the press
  float Magnitude = 0.0f;         // pixels from the press to the pointer
};

}  // namespace game
