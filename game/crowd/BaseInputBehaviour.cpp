/*
 * Turns the vertical and horizontal axis values into directions through InputUtils and returns
 * both together.
 */
#include "game/crowd/BaseInputBehaviour.h"

namespace game {

DirectionInfo BaseInputBehaviour::DirectionOfAxes() const {
  DirectionInfo info;
  info.VerticalDirection = InputUtils::GetDirection(Axis::Y, VerticalAxis());
  info.HorizontalDirection = InputUtils::GetDirection(Axis::X, HorizontalAxis());
  return info;
}

}  // namespace game
