#pragma once
// WeaponController: a character's weapons as the rest of the character sees them. It holds
// whether the weapons may strike now (switched by animation events and by combat), puts
// them away at the finish, and keeps the start damage record every added weapon takes,
// which the character saves and restores at checkpoints. Weapon objects are to listen to
// OnWeaponsAvailabilityChanged; none is carried yet. Owned by the character's node; started
// and stopped by CharacterBase. Must not know: the level, combat targets.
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
#include "game/characters/DamageInfo.h"
#include "game/core/AnimationEventHandlers.h"

namespace game {

class CharacterBase;

class WeaponController : public eng::Component {
 public:
  // Raised by every switch of the weapons' availability.
  eng::Event<bool> OnWeaponsAvailabilityChanged;

  virtual void Initialize();
  virtual void Dispose();

  void SwitchWeaponsAvailability(bool isAvailable);
  bool IsWeaponsAvailable() const { return _isWeaponsAvailable; }
  // At the finish: the weapons are put away for good.
  void HideWeapons();
  bool IsHidden() const { return _isHidden; }

  const DamageInfo& StartDamageInfo() const { return _startDamageInfo; }
  void SetStartDamageInfo(const DamageInfo& info) { _startDamageInfo = info; }
  bool ApplyStartDamageInfo() const { return _applyStartDamageInfo; }
  const std::string& StartWeapon() const { return _startWeapon; }

  void Describe(eng::Fields& f) override;

 private:
  DamageInfo _startDamageInfo;        // given to every added weapon when _applyStartDamageInfo
  bool _applyStartDamageInfo = false;
  eng::Ref<CharacterBase> _character;  // owner
  std::string _startWeapon;            // weapon template handed over at start; empty: none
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
