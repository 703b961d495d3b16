#pragma once
// What a character's death calls outside its module: the blood setting of the player
// statistics, and the effects at a dead or landing character. Each goes to the real service
// unless a hook replaces it (tests connect recording hooks). Blood effects themselves are
// the character's own spawners; a SpawnKillEffect hook, when set, takes their place. Sounds
// and haptics go to the scene's SoundManager and HapticManager. Main thread only.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/content/Color.h"

namespace game {

class CharacterBase;

struct CharacterFeedback {
  // Whether the death effects take their blood path (the player statistics' BloodEnabled).
  std::function<bool()> BloodEnabled;
  // The blood effect at a dead character: where, which way it faces, its start colour.
  std::function<void(CharacterBase&, const glm::vec3& position, const glm::vec3& forward, const eng::Color&)>
      SpawnKillEffect;
  // The dust of a dropped-in guard landing.
  std::function<void(CharacterBase&, const glm::vec3& position)> SpawnLandingEffect;

  static CharacterFeedback& Hooks() {
    static CharacterFeedback hooks;
    return hooks;
  }
  static void Reset() { Hooks() = {}; }

  static bool IsBloodEnabled();
};

}  // namespace game
