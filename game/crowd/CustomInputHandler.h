#pragma once
// CustomInputHandler: a mobile handler whose directions are written by its owner (a script,
// a tutorial, a test) instead of read from the drag; it never listens to the drag keys.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/crowd/MobileInputHandler.h"

namespace game {

class CustomInputHandler : public MobileInputHandler {
 public:
  // x is the turn in degrees, y the forward amount, as the mobile handler reports them.
  glm::vec2 TargetDirection{0.0f};
  // World direction the owner wants to move in; kept for the owner's movers.
  glm::vec3 MoveDirection{0.0f};

  float HorizontalAxis() const override { return TargetDirection.x; }
  float VerticalAxis() const override { return TargetDirection.y; }
  bool IsAutoControl() const override { return false; }
};

}  // namespace game
