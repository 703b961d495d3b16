#include "game/characters/CharacterFeedback.h"

#include "engine/scene/Scene.h"
#include "game/core/StatisticsManager.h"
#include "game/services/HapticManager.h"
#include "game/services/HapticSettings.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundSettings.h"

namespace game {

bool CharacterFeedback::IsBloodEnabled() {
  if (Hooks().BloodEnabled) return Hooks().BloodEnabled();
  return StatisticsManager::Instance().BloodEnabled();
}

void CharacterFeedback::PlayImpact(CharacterHaptic kind) {
  if (Hooks().Impact) {
    Hooks().Impact(kind);
    return;
  }
  const HapticSettings& settings = HapticSettings::Instance();
  ImpactFeedback feedback = settings.KillCharacter();
  if (kind == CharacterHaptic::FinishCharacter) feedback = settings.FinishCharacter();
  if (kind == CharacterHaptic::WeaponFeedBack) feedback = settings.WeaponFeedBack();
  HapticManager::Instance().Impact(feedback);
}

void CharacterFeedback::PlaySound(const std::string& name) {
  if (name.empty()) return;
  if (Hooks().PlaySfx) {
    Hooks().PlaySfx(name);
    return;
  }
  // The sound service lives on a scene node; there is none outside a scene.
  if (eng::Scene::Current()) SoundManager::Instance().PlaySfx(name);
}

std::string CharacterFeedback::PickUpWeaponSound() { return SoundSettings::Instance().PlayerPickUpWeaponSound(); }

}  // namespace game
