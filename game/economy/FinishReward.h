#pragma once
// FinishReward: what a won level pays: MainCurrencyPerFinishedCharacter for every character
// that reached the finish, times the player's multiplier (1, or WinRewardMultiplier for a
// watched video), into the main currency. The figures come from the scene container's
// game settings (their defaults in a scene without them).
#include <cstdint>

namespace game {

class GameSettings;

struct FinishReward {
  // The reward before any multiplier.
  static int32_t ForFinishedCharacters(int32_t finishedCharacters);
  // Adds multiplier × the reward to the main currency; returns what was added.
  static int32_t Collect(int32_t finishedCharacters, int32_t multiplier = 1);
  static const GameSettings& Settings();
};

}  // namespace game
