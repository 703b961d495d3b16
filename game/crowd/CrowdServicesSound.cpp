// The sound side of CrowdServices, apart from the level side: the level manager's and the
// sound service's headers do not go together in one file.
#include "engine/scene/Scene.h"
#include "game/crowd/CrowdServices.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundSettings.h"

namespace game {

void CrowdServices::PlaySound(const std::string& name) {
  if (name.empty()) return;
  if (Hooks().PlaySfx) {
    Hooks().PlaySfx(name);
    return;
  }
  if (eng::Scene::Current()) SoundManager::Instance().PlaySfx(name);
}

AudioSourceUnit* CrowdServices::PlaySoundUnit(const std::string& name) {
  if (name.empty()) return nullptr;
  if (Hooks().PlaySfx) {
    Hooks().PlaySfx(name);
    return nullptr;
  }
  return eng::Scene::Current() ? SoundManager::Instance().PlaySfx(name) : nullptr;
}

void CrowdServices::StopSoundUnit(AudioSourceUnit* unit) {
  if (!unit) return;
  if (SoundManager* sound = SoundManager::TryGetInstance()) sound->StopSfx(unit, false);
}

std::vector<std::string> CrowdServices::PickUpSounds() {
  if (Hooks().PickUpCharacterSounds) return Hooks().PickUpCharacterSounds();
  return SoundSettings::Instance().PickUpCharacterSounds();
}

}  // namespace game
