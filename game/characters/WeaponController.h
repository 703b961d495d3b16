#pragma once
// WeaponController: a character's weapons: its built-in ones (fists) and those its hands
// pick up or are handed at start (_startWeapon, the name of a template in Weapons/). It switches them all on or
// off together (attack clip events and combat), puts them away at the finish, gives every
// added weapon the start damage record when asked to (the character saves and restores that
// record at checkpoints), and turns their hits into damage: a hit on a character of another,
// non-free team goes to its health, with an attack sound and the hit effect. Owned by the
// character's node; started and stopped by CharacterBase. Must not know: the level, combat
// targets.
//
// AnimationWeaponEventHandler, on the character's animated model, switches the weapons on
// or off from clip events.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/characters/DamageInfo.h"
#include "game/core/AnimationEventHandlers.h"
#include "game/core/DelayManager.h"

namespace game {

class CharacterBase;
class TakableObstacle;
class WeaponBase;

class WeaponController : public eng::Component {
 public:
  // Raised by every switch of the weapons' availability.
  eng::Event<bool> OnWeaponsAvailabilityChanged;

  WeaponController();
  ~WeaponController() override;

  virtual void Initialize();
  virtual void Dispose();

  void SwitchWeaponsAvailability(bool isAvailable);
  bool IsWeaponsAvailable() const { return _isWeaponsAvailable; }
  // At the finish: the weapons are put away for good.
  void HideWeapons();
  bool IsHidden() const { return _isHidden; }

  const std::vector<eng::Ref<WeaponBase>>& DefaultWeapons() const { return _defaultWeapons; }
  const std::vector<eng::Ref<WeaponBase>>& CurrentWeapons() const { return _currentWeapons; }
  // For characters built in code: the owner and its built-in weapons, before Initialize.
  void SetContent(CharacterBase* character, std::vector<eng::Ref<WeaponBase>> defaultWeapons);
  void SetStartWeapon(std::string weaponName) { _startWeapon = std::move(weaponName); }

  const DamageInfo& StartDamageInfo() const { return _startDamageInfo; }
  void SetStartDamageInfo(const DamageInfo& info) { _startDamageInfo = info; }
  bool ApplyStartDamageInfo() const { return _applyStartDamageInfo; }
  const std::string& StartWeapon() const { return _startWeapon; }

  void Describe(eng::Fields& f) override;

 private:
  void AddWeapon(WeaponBase& weapon);
  void OnTakeObstacle(TakableObstacle& obstacle);
  void OnTrowObstacle(TakableObstacle& obstacle);
  void OnWeaponHit(CharacterBase& character, const DamageInfo& info);
  void GiveStartWeapon();

  std::vector<eng::Ref<WeaponBase>> _defaultWeapons;  // built in (fists)
  DamageInfo _startDamageInfo;        // given to every added weapon when _applyStartDamageInfo
  bool _applyStartDamageInfo = false;
  eng::Ref<CharacterBase> _character;  // owner
  std::string _startWeapon;            // "Bat": Weapons/Bat.prefab, one copy to each free hand at start; empty: none
  std::vector<eng::Ref<WeaponBase>> _currentWeapons;
  std::vector<eng::Subscription> _weaponSubscriptions;  // one per current weapon, same order
  eng::Subscription _takeSubscription;
  eng::Subscription _throwSubscription;
  DelayHandle _startWeaponCall;
  bool _isWeaponsAvailable = false;
  bool _isHidden = false;
};

class AnimationWeaponEventHandler : public AnimationEventHandler {
 public:
  struct EventInfo {
    std::string Key;
    bool IsActive = false;
    void Describe(eng::Fields& f) {
      f("Key", Key);
      f("IsActive", IsActive);
    }
  };

  void OnEvent(std::string_view eventKey) override;
  void Describe(eng::Fields& f) override;
  void SetContent(WeaponController* weaponController, std::vector<EventInfo> infos);

 private:
  eng::Ref<WeaponController> _weaponController;
  std::vector<EventInfo> _eventInfos;
};

}  // namespace game
