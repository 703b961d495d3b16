/*
 * Keeps the list of weapons a character can hit with and applies their hits to other characters.
 * Weapons enter through the default list, a start weapon cloned at the end of the frame, or the
 * take event, and leave through the throw event. Attack clip events reach
 * AnimationWeaponEventHandler, which switches all current weapons on or off together. A hit box
 * contact then comes back through OnWeaponHit, which checks teams, applies the damage and plays
 * sound and effect.
 */
#include "game/characters/WeaponController.h"

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/characters/AnimatorControllerBase.h"
#include "game/characters/AutoTakeComponent.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterCollisionController.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/WeaponBase.h"
#include "game/core/EffectComponents.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundSettings.h"

namespace game {

ENG_COMPONENT(WeaponController);
ENG_COMPONENT(AnimationWeaponEventHandler);

namespace {
// A start weapon is named by its template, kept in this folder.
std::string WeaponTemplatePath(const std::string& name) { return "Weapons/" + name + ".prefab"; }
}  // namespace

WeaponController::WeaponController() = default;
WeaponController::~WeaponController() = default;

void WeaponController::Describe(eng::Fields& f) {
  f("_defaultWeapons", _defaultWeapons);
  f("_startDamageInfo", _startDamageInfo);
  f("_applyStartDamageInfo", _applyStartDamageInfo);
  f("_character", _character);
  f("_startWeapon", _startWeapon);
}

void WeaponController::SetContent(CharacterBase* character, std::vector<eng::Ref<WeaponBase>> defaultWeapons) {
  _character = character;
  _defaultWeapons = std::move(defaultWeapons);
}

void WeaponController::Initialize() {
  // Initialize may run again on the same component, so hiding, the weapon list and its
  // subscriptions start afresh.
  _isHidden = false;
  if (!_character) _character = GetNode().GetComponent<CharacterBase>();
  _currentWeapons.clear();
  _weaponSubscriptions.clear();
  CharacterCollisionController* collision = _character ? _character->CharacterCollision() : nullptr;
  if (collision) {
    _takeSubscription = collision->OnTakeObstacle.Add(this, &WeaponController::OnTakeObstacle);
    _throwSubscription = collision->OnTrowObstacle.Add(this, &WeaponController::OnTrowObstacle);
  }
  for (const auto& weapon : _defaultWeapons)
    if (weapon) AddWeapon(*weapon);
  if (!_startWeapon.empty()) {
    // Cloned once the frame's walk is over, like the hands' own default objects.
    _startWeaponCall.Cancel();
    // The controller may be gone by the end of the frame, so the callback holds a Ref and looks it
    // up again.
    eng::Ref<WeaponController> self(this);
    _startWeaponCall = DelayManager::Instance().ExecuteInEndOnFrame([self] {
      if (WeaponController* controller = self.Get()) {
        controller->_startWeaponCall = {};
        controller->GiveStartWeapon();
      }
    });
  }
  SwitchWeaponsAvailability(false);
}

// Gives one copy of the start weapon to each free hand. A character with two free hands gets two
// separate clones, each with its own hit subscription.
void WeaponController::GiveStartWeapon() {
  CharacterCollisionController* collision = _character ? _character->CharacterCollision() : nullptr;
  if (!collision) return;
  std::string path = WeaponTemplatePath(_startWeapon);
  auto templ = eng::Resources::Load<eng::Template>(path);
  if (!templ) {
    eng::Log::Error("WeaponController on '" + GetNode().Path() + "': no weapon template '" + path + "' for _startWeapon");
    return;
  }
  eng::Node* parent = GetNode().Root();
  for (const auto& hand : collision->TakeComponents()) {
    // A hand with its own default object, or one already holding something, keeps what it has.
    if (!hand || hand->DefaultTakableObstacle() || hand->IsTaking()) continue;
    eng::Node* copy = eng::Clone(*templ, parent);
    auto* weapon = copy ? copy->GetComponent<WeaponBase>() : nullptr;
    if (!weapon) {
      eng::Log::Error("WeaponController on '" + GetNode().Path() + "': '" + path + "' has no WeaponBase");
      return;
    }
    // Must be set before the hand takes the weapon: WeaponBase::Activate reads the flag to leave
    // out the pick-up effect and then clears it.
    weapon->IsDefaultObstacle = true;
    if (hand->TryTake(weapon)) OnTakeObstacle(*weapon);
  }
  // AddWeapon switches each new weapon off, so the current availability is applied again to bring
  // the clones in line with the rest.
  SwitchWeaponsAvailability(_isWeaponsAvailable);
}

void WeaponController::Dispose() {
  // Without this a start weapon still waiting for the end of the frame would be handed out after
  // Dispose.
  _startWeaponCall.Cancel();
  _takeSubscription.Reset();
  _throwSubscription.Reset();
  for (const auto& weapon : _defaultWeapons)
    if (weapon) weapon->Deactivate();
  SwitchWeaponsAvailability(false);
}

void WeaponController::AddWeapon(WeaponBase& weapon) {
  // The weapon list and the subscription list are parallel: index i in both belongs to the same
  // weapon, so they must grow and shrink together.
  _currentWeapons.emplace_back(&weapon);
  // A newly added weapon stays off until the next availability switch, even if the others are on.
  weapon.SwitchActivity(false);
  _weaponSubscriptions.push_back(weapon.OnTryDamage.Add(this, &WeaponController::OnWeaponHit));
  // Replaces the weapon's own damage record, so the weapon then deals this character's damage.
  if (_applyStartDamageInfo) weapon.SetStartDamageInfo(_startDamageInfo);
}

void WeaponController::OnTakeObstacle(TakableObstacle& obstacle) {
  auto* weapon = dynamic_cast<WeaponBase*>(&obstacle);
  // Hands can take things that are not weapons; those are left out of the list.
  if (!weapon) return;
  AddWeapon(*weapon);
  if (_character)
    if (AnimatorControllerBase* animator = _character->AnimatorController()) animator->PlayWeapon(true);
}

void WeaponController::OnTrowObstacle(TakableObstacle& obstacle) {
  for (size_t i = 0; i < _currentWeapons.size(); ++i)
    if (_currentWeapons[i].Get() == &obstacle) {
      // Erasing the same index from both lists keeps them aligned: dropping index 1 of 3 moves
      // index 2 to 1 in each. Losing the subscription also stops the dropped weapon from dealing
      // damage for this character.
      _currentWeapons.erase(_currentWeapons.begin() + static_cast<std::ptrdiff_t>(i));
      _weaponSubscriptions.erase(_weaponSubscriptions.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void WeaponController::OnWeaponHit(CharacterBase& character, const DamageInfo& info) {
  CharacterTeam team = character.GetCharacterTeam();
  CharacterBase* owner = _character.Get();
  // Free characters (team None) and teammates take no damage. The team test also covers the owner
  // touching its own body with the hit box.
  if (team == CharacterTeam::None || (owner && team == owner->GetCharacterTeam())) return;
  HealthComponent* health = character.GetHealthComponent();
  // TryDamage gets its own copy, because the reported record is const and is read again below for
  // the effect.
  DamageInfo hit = info;
  // Refused damage ends here, so sound and effect accompany only hits that counted.
  if (!health || !health->TryDamage(hit)) return;
  const auto& sounds = SoundSettings::Instance().AttackSounds();
  if (!sounds.empty()) SoundManager::Instance().PlayRandomSfx(sounds);
  if (EffectSpawner* effect = info.DamageEffect.Get())
    if (auto spawned = EffectsUtils::Spawn(*effect))
      if (eng::Node* object = spawned->EffectObject()) object->SetPosition(info.DamagePoint);
}

void WeaponController::SwitchWeaponsAvailability(bool isAvailable) {
  // Hiding wins over any request: after HideWeapons, an attack event asking for true still gives
  // false until Initialize clears the flag.
  _isWeaponsAvailable = isAvailable && !_isHidden;
  for (const auto& weapon : _currentWeapons)
    if (weapon) weapon->SwitchActivity(_isWeaponsAvailable);
  // Raised on every call, also when the value has not changed.
  OnWeaponsAvailabilityChanged.Raise(_isWeaponsAvailable);
}

void WeaponController::HideWeapons() {
  // Set before the switch so that later attack events cannot turn the hit boxes on again.
  _isHidden = true;
  SwitchWeaponsAvailability(false);
  for (const auto& weapon : _currentWeapons)
    if (weapon) weapon->GetNode().SetActive(false);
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
    // Keys must match exactly, and the first match ends the search, so a second entry with the
    // same key has no effect. An unknown key is ignored silently.
    if (info.Key != eventKey) continue;
    if (WeaponController* weapons = _weaponController.Get())
      weapons->SwitchWeaponsAvailability(info.IsActive);
    else
      eng::Log::Warning("Weapon event '" + info.Key + "' on '" + GetNode().Path() + "': _weaponController is not set");
    return;
  }
}

}  // namespace game
