#pragma once
// Direction of one input axis value: X gives Right or Left, Y gives Up or Down, about 0
// gives None.
#include <cstdint>

namespace game {

enum class Direction : int32_t { None = 0, Right = 1, Left = 2, Up = 3, Down = 4 };
enum class Axis : int32_t { X = 0, Y = 1 };

class InputUtils {
 public:
  static Direction GetDirection(Axis axis, float currentDirection);
};

}  // namespace game
