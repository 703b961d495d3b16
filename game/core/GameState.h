#pragma once
// The game's states. Only None, Menu, Game and Shop are reached by the game's own flow; the
// others can still be targets of a state button or listed by a state-switchable element.
#include <cstdint>

#include "engine/content/Fields.h"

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

// Content names the states by their names ("_gameState": "Shop").
template <>
struct eng::EnumNames<game::GameState> {
  static constexpr eng::EnumName<game::GameState> Items[] = {
      {"None", game::GameState::None},     {"Menu", game::GameState::Menu},
      {"Game", game::GameState::Game},     {"Shop", game::GameState::Shop},
      {"Loading", game::GameState::Loading}, {"LevelsScreen", game::GameState::LevelsScreen},
      {"Finish", game::GameState::Finish}, {"Guns", game::GameState::Guns},
  };
};
