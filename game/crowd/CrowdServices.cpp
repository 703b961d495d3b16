#include "game/crowd/CrowdServices.h"

#include "game/characters/CrowdFollowSource.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/TextAboveObject.h"
#include "game/core/RandomUtils.h"
#include "game/crowd/CrowdController.h"

namespace game {

CrowdController* CrowdServices::Crowd() {
  if (Hooks().CurrentCrowd) return Hooks().CurrentCrowd();
  return dynamic_cast<CrowdController*>(CrowdFollowLink::CurrentComponent());
}

void CrowdServices::CameraOffset(float distance) {
  if (Hooks().SetCameraOffset) Hooks().SetCameraOffset(distance);
}

void CrowdServices::PlaySound(const std::string& name) {
  if (!name.empty() && Hooks().PlaySfx) Hooks().PlaySfx(name);
}

void CrowdServices::PlayRandomSound(const std::vector<std::string>& names) {
  if (names.empty()) return;
  PlaySound(names[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(names.size())))]);
}

std::vector<std::string> CrowdServices::PickUpSounds() {
  if (Hooks().PickUpCharacterSounds) return Hooks().PickUpCharacterSounds();
  return {};
}

void CrowdServices::PlayImpact(CrowdHaptic kind) {
  if (Hooks().Impact) Hooks().Impact(kind);
}

void CrowdServices::AddCurrency(int32_t value) {
  if (Hooks().AddMainCurrency) Hooks().AddMainCurrency(value);
}

void CrowdServices::StoreCheckpoint() {
  if (Hooks().SaveLevel) Hooks().SaveLevel();
}

void CrowdServices::PlaySelectionEffect(CustomCharacter& character, float seconds) {
  if (Hooks().SelectionEffect) {
    Hooks().SelectionEffect(character, seconds);
    return;
  }
  if (TextAboveObject* text = character.GetTextAboveObject()) text->PlaySelectionEffect(CharacterSelectionInfo{seconds});
}

}  // namespace game
