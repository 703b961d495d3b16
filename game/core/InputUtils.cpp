#include "game/core/InputUtils.h"

#include <cmath>
#include <limits>

namespace game {

Direction InputUtils::GetDirection(Axis axis, float currentDirection) {
  // Zero within float tolerance: eight times the smallest positive (denormal) float.
  constexpr float NearZero = 8.0f * std::numeric_limits<float>::denorm_min();
  if (!(std::fabs(currentDirection) >= NearZero)) return Direction::None;  // NaN too
  bool positive = currentDirection > 0.0f;
  if (axis == Axis::X) return positive ? Direction::Right : Direction::Left;
  return positive ? Direction::Up : Direction::Down;
}

}  // namespace game
