#pragma once
// WeaponBase: a weapon, a takable object a hand can hold (a bat, a knife) or a character's
// built-in one (Punch, its fists). Its hit box (_damageCollider, a trigger volume) is on only
// while the weapon is active, which the attack clip's events switch through the weapon
// controller; a character met by the hit box is reported with OnTryDamage and a copy of the
// weapon's damage record naming the body part hit, where it was hit and the push.
//
// A living character's bones are out of the physics world, so the hit box usually meets the
// main capsule: the body part is then the bone nearest to the hit box (NearestBone). A bone
// that is in the world (a ragdoll, or bones asked for) is met as itself. While the weapon
// lies in the level it plays its own idle animation and its pick-up trigger is on.
//
// Owned by its node (a hand holds it, or the character's template carries it). Must not
// know: teams, health (the weapon controller decides what a hit does).
#include <map>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/Fields.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/characters/DamageInfo.h"
#include "game/characters/TakableObstacle.h"
#include "game/core/ObjectsSwitcher.h"

namespace eng {
class Animator;
class Collider;
}  // namespace eng

namespace game {

class CharacterBase;
class EffectSpawner;

class WeaponBase : public TakableObstacle {
 public:
  // A hit on a character's body part (the record is a copy for this hit).
  eng::Event<CharacterBase&, const DamageInfo&> OnTryDamage;

  void Activate() override;
  void SwitchActivity(bool isActive) override;
  void Deactivate() override;

  bool IsActive() const { return _isActive; }
  DamageInfo StartDamageInfo() const { return _damageInfo; }
  void SetStartDamageInfo(const DamageInfo& info) { _damageInfo = info; }
  eng::Collider* DamageCollider() const { return _damageCollider.Get(); }
  void SetDamageCollider(eng::Collider* collider);
  void SetDamageEffect(EffectSpawner* effect);

  // The hit on `other` as the weapon reports it; false when it is not a character's part.
  // The hit box's contacts come here; public for weapons driven without physics.
  bool TryHit(eng::Collider& other);

  void OnCreated() override;
  void OnOverlapBegin(eng::Collider& other) override;
  void Describe(eng::Fields& f) override;

 private:
  void SwitchTakeActivity(bool isTaking);
  glm::vec3 HitOrigin() const;

  DamageInfo _damageInfo;                 // one hit's damage; the controller may overwrite it
  eng::Ref<EffectSpawner> _damageEffect;  // written into each hit's record
  eng::Ref<EffectSpawner> _pickUpEffect;  // played when picked up from the level
  eng::Ref<eng::Animator> _animator;      // idle animation while lying; empty: none
  ObjectsSwitcher _takeableObjectsSwitcher;  // shown while held / while lying
  std::vector<eng::Ref<eng::Node>> _rootTransforms;  // model parts reset when taken or dropped
  eng::Ref<eng::Collider> _takeCollider;   // the pick-up trigger
  eng::Ref<eng::Collider> _damageCollider;  // the hit box; empty: the weapon never hits
  bool _isActive = false;
  std::map<eng::Node*, glm::quat> _rootRememberedRotations;
};

// Bare fists: a hit box in front of the character, on while the attack swings.
class Punch : public WeaponBase {};

}  // namespace game
