#pragma once
// The services a character's death, finish and pick-ups call (haptics, sound effects, the
// blood setting and the blood effect), as hooks the game's services connect at start-up.
// Until a hook is connected it does nothing (blood reads as off, as the player statistics
// have it). Keeps the character module free of the services' classes; tests connect
// recording hooks. Main thread only.
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/content/Color.h"

namespace game {

class CharacterBase;

// The haptic settings entries a character plays.
enum class CharacterHaptic { KillCharacter, FinishCharacter, WeaponFeedBack };

struct CharacterFeedback {
  // Whether the death effects take their blood path (the player statistics' BloodEnabled).
  std::function<bool()> BloodEnabled;
  std::function<void(CharacterHaptic)> Impact;
  // A sound effect by name ("" is never passed).
  std::function<void(const std::string&)> PlaySfx;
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

  static bool IsBloodEnabled() { return Hooks().BloodEnabled && Hooks().BloodEnabled(); }
  static void PlayImpact(CharacterHaptic kind) {
    if (Hooks().Impact) Hooks().Impact(kind);
  }
  static void PlaySound(const std::string& name) {
    if (!name.empty() && Hooks().PlaySfx) Hooks().PlaySfx(name);
  }
};

}  // namespace game
