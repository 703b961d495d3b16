#pragma once
// BulletBase: a pooled bullet (turrets fire them). The first character it meets, through the
// main capsule or a bone in the world, takes its damage with a push along the bullet's
// forward; there is no team test, a bullet hurts anybody. A solid hit on anything else ends
// it without damage; a trigger that is not a character lets it through. An ended bullet
// plays its destroy effect and sound and goes back to its pool, and is spent until the pool
// hands it out again: a second contact reported in the same step (a second collider of the
// same character, a wall behind it) neither damages again nor returns it twice.
// DirectionalBullet flies straight at a fixed speed without physics; ProjectileBullet gets
// one impulse at its first frame and flies as a body. A bullet that meets nothing goes back
// to its pool quietly after `_maxLifeTime` seconds, so a gun firing into open space does not
// grow its pool for ever.
//
// Owned by its pool while idle and by whoever took it while flying. Must not know: turrets.
#include <string>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/characters/DamageInfo.h"

namespace eng {
class Collider;
class Node;
class RigidBody;
struct Hit;
}  // namespace eng

namespace game {

class EffectSpawner;

class BulletBase : public eng::Component {
 public:
  virtual bool CanBeDestroyed() const { return true; }
  // A contact with `damagedObject`; `shouldTryDestroy` ends the bullet even when it is not a
  // character. True when a character was damaged.
  virtual bool TryDamage(eng::Node& damagedObject, bool shouldTryDestroy);

  bool IsSpent() const { return _isSpent; }
  const DamageInfo& GetDamageInfo() const { return _damageInfo; }
  void SetDamageInfo(const DamageInfo& info) { _damageInfo = info; }
  void SetCanDamageByTrigger(bool can) { _canDamageByTrigger = can; }
  void SetMaxLifeTime(float seconds) { _maxLifeTime = seconds; }

  void OnEnabled() override {
    _isSpent = false;
    _age = 0.0f;
  }
  // Counts the bullet's flight; subclasses call it from their own per-frame step.
  void OnFrame() override;
  void OnHitBegin(const eng::Hit& hit) override;
  void OnOverlapBegin(eng::Collider& other) override;
  void Describe(eng::Fields& f) override;

 protected:
  eng::RigidBody* Rigidbody() const;

 private:
  DamageInfo _damageInfo;                  // one hit
  eng::Ref<EffectSpawner> _destroyEffect;  // empty: none
  mutable eng::Ref<eng::RigidBody> _rigidbody;  // its own body when the content leaves it empty
  bool _canDamageByTrigger = true;  // trigger colliders (a character's volumes) count as hits
  std::string _damageSound;         // effect sound played on a hit; empty: none
  std::string _destroySound;        // effect sound played when the bullet goes; empty: none
  float _maxLifeTime = 0.0f;        // seconds of flight before it goes back unspent; 0: no limit
  bool _isSpent = false;            // returned to its pool; later contacts are ignored
  float _age = 0.0f;                // seconds of game time since it was handed out
};

// Flies along its forward at _speed, moved by its node (no physics push).
class DirectionalBullet : public BulletBase {
 public:
  void SetSpeed(float speed) { _speed = speed; }
  void OnFrame() override;
  void Describe(eng::Fields& f) override;

 private:
  float _speed = 10.0f;  // units per second, usually 10 to 20
};

// A body thrown once along its forward at its first frame out of the pool (every time the
// pool hands it out, not only the first: a reused bullet would otherwise drop where it appears).
class ProjectileBullet : public BulletBase {
 public:
  void SetForce(float force) { _force = force; }
  void OnEnabled() override;
  void OnFrame() override;
  void Describe(eng::Fields& f) override;

 private:
  float _force = 5.0f;  // impulse, newton-seconds, usually 2 to 10
  bool _launchPending = false;
};

}  // namespace game
