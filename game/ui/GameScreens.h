#pragma once
// The screens the level loop asks for. For now they are plain screens that show and hide at
// once and have no controls of their own; each is found by its class name, and its show
// information says what the level hands it.
#include <functional>

#include "game/ui/ScreenBase.h"

namespace game {

// The first screen of every level: starts the level.
class MenuScreen : public ScreenBase {};

// Shown while the crowd is played; its parts do the work.
class GameScreen : public ScreenBase {};

struct ReviveScreenShowInfo : ScreenBaseShowInfo {
  // true when the player revives, false when the offer is declined or runs out
  std::function<void(bool)> Callback;
};

// Offers to bring the crowd back from the last checkpoint.
class ReviveScreen : public ScreenBase {};

// Closes a won level.
class FinishWinScreen : public ScreenBase {};

// Closes a lost level.
class FinishLoseScreen : public ScreenBase {};

}  // namespace game
