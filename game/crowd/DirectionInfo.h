#pragma once
// DirectionInfo: the vertical and horizontal direction an input handler reports this step,
// each read from one axis value with InputUtils::GetDirection. A plain value record.
#include "game/core/InputUtils.h"

namespace game {

struct DirectionInfo {
  Direction VerticalDirection = Direction::None;
  Direction HorizontalDirection = Direction::None;

  bool IsEmpty() const { return VerticalDirection == Direction::None && HorizontalDirection == Direction::None; }
  void SetEmpty() { VerticalDirection = HorizontalDirection = Direction::None; }
  // Left becomes Right; anything else (None too) becomes Left.
  void InvertHorizontalDirection() {
    HorizontalDirection = HorizontalDirection == Direction::Left ? Direction::Right : Direction::Left;
  }
  // Down becomes Up; anything else (None too) becomes Down.
  void InvertVerticalDirection() {
    VerticalDirection = VerticalDirection == Direction::Down ? Direction::Up : Direction::Down;
  }

  bool operator==(const DirectionInfo&) const = default;
};

}  // namespace game
