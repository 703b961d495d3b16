#include "game/core/InputUtils.h"

#include <cmath>

namespace game {

Direction InputUtils::GetDirection(Axis axis, float currentDirection) {
  constexpr float NearZero = 1e-6f;
  if (!(std::fabs(currentDirection) >= NearZero)) return Direction::None;  // NaN too
  bool positive = currentDirection > 0.0f;
  if (axis == Axis::X) return positive ? Direction::Right : Direction::Left;
  return positive ? Direction::Up : Direction::Down;
}

}  // namespace game
