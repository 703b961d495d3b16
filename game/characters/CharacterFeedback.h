#pragma once
// The services a character's death, finish and pick-ups call: the blood setting of the
// player statistics, haptic impacts from the haptic settings, sound effects and the sound
// settings' pick-up sound. Each goes to the real service unless a hook replaces it (tests
// connect recording hooks). Blood effects themselves are the character's own spawners; a
// SpawnKillEffect hook, when set, takes their place. Main thread only.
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

  static bool IsBloodEnabled();
  static void PlayImpact(CharacterHaptic kind);
  // A sound effect by name; "" plays nothing.
  static void PlaySound(const std::string& name);
  // The sound settings' PlayerPickUpWeaponSound.
  static std::string PickUpWeaponSound();
};

}  // namespace game
