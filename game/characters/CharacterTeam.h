#pragma once
// The team a character plays for and the state it is in. Small shared enums of the
// character: the level files characters by team, automatic combat picks enemies by it,
// and the animator and triggers read the state. Content names them ("Player", "Idle").
#include <cstdint>

#include "engine/content/Fields.h"

namespace game {

// None: a free character the crowd can recruit; Enemy: guards; Player: crowd members.
enum class CharacterTeam : int32_t { None = 0, Enemy = 1, Player = 2 };

// Idle after Initialize; Attack while fighting; Killed is final; MoveToCrowd while a freed
// character runs to the crowd.
enum class CharacterState : int32_t { None = 0, Idle = 1, Attack = 2, Killed = 3, MoveToCrowd = 4 };

}  // namespace game

template <>
struct eng::EnumNames<game::CharacterTeam> {
  static constexpr eng::EnumName<game::CharacterTeam> Items[] = {
      {"None", game::CharacterTeam::None},
      {"Enemy", game::CharacterTeam::Enemy},
      {"Player", game::CharacterTeam::Player}};
};

template <>
struct eng::EnumNames<game::CharacterState> {
  static constexpr eng::EnumName<game::CharacterState> Items[] = {
      {"None", game::CharacterState::None},       {"Idle", game::CharacterState::Idle},
      {"Attack", game::CharacterState::Attack},   {"Killed", game::CharacterState::Killed},
      {"MoveToCrowd", game::CharacterState::MoveToCrowd}};
};
