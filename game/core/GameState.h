#pragma once
// The game's states. Only None, Menu, Game and Shop are reached by the game's own flow; the
// others can still be targets of a state button or listed by a state-switchable element.
#include <cstdint>

namespace game {

enum class GameState : int32_t {
  None = 0,
  Menu = 1,
  Game = 2,
  Shop = 3,
  Loading = 4,
  LevelsScreen = 5,
  Finish = 6,
  Guns = 7,
};

const char* ToString(GameState state);

}  // namespace game
