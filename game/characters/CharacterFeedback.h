#pragma once
// Whether a character's death takes its blood path: the player statistics' BloodEnabled,
// which always reads false in the game, unless a test's hook says otherwise so the blood
// path can be tested at all. Blood effects themselves are the character's own spawners;
// sounds and haptics go to the scene's SoundManager and HapticManager. Main thread only.
#include <functional>

namespace game {

struct CharacterFeedback {
  // Whether the death effects take their blood path (the player statistics' BloodEnabled).
  std::function<bool()> BloodEnabled;

  static CharacterFeedback& Hooks() {
    static CharacterFeedback hooks;
    return hooks;
  }
  static void Reset() { Hooks() = {}; }

  static bool IsBloodEnabled();
};

}  // namespace game
