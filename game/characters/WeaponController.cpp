#include "game/characters/WeaponController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterBase.h"

namespace game {

ENG_COMPONENT(WeaponController);
ENG_COMPONENT(AnimationWeaponEventHandler);

void WeaponController::Describe(eng::Fields& f) {
  f("_startDamageInfo", _startDamageInfo);
  f("_applyStartDamageInfo", _applyStartDamageInfo);
  f("_character", _character);
  f("_startWeapon", _startWeapon);
}

void WeaponController::Initialize() {
  _isHidden = false;
  SwitchWeaponsAvailability(false);
}

void WeaponController::Dispose() {}

void WeaponController::SwitchWeaponsAvailability(bool isAvailable) {
  _isWeaponsAvailable = isAvailable && !_isHidden;
  OnWeaponsAvailabilityChanged.Raise(_isWeaponsAvailable);
}

void WeaponController::HideWeapons() {
  _isHidden = true;
  SwitchWeaponsAvailability(false);
}

void AnimationWeaponEventHandler::Describe(eng::Fields& f) {
  f("_weaponController", _weaponController);
  f("_eventInfos", _eventInfos);
}

void AnimationWeaponEventHandler::SetContent(WeaponController* weaponController, std::vector<EventInfo> infos) {
  _weaponController = weaponController;
  _eventInfos = std::move(infos);
}

void AnimationWeaponEventHandler::OnEvent(std::string_view eventKey) {
  for (const EventInfo& info : _eventInfos) {
    if (info.Key != eventKey) continue;
    if (WeaponController* weapons = _weaponController.Get())
      weapons->SwitchWeaponsAvailability(info.IsActive);
    else
      eng::Log::Warning("Weapon event '" + info.Key + "' on '" + GetNode().Path() + "': _weaponController is not set");
    return;
  }
}

}  // namespace game
