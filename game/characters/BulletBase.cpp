/*
 * Carries a bullet from the moment the pool hands it out until it goes back. Solid contacts and
 * trigger overlaps both end up in TryDamage, which hurts a character and then releases the node if
 * CanBeDestroyed allows it; the frame step releases it by age. Both ways out set _isSpent before
 * the node is returned, and the later steps test that flag. The derived bullets run the base frame
 * step first and move or launch only if it left them unspent.
 */
#include "game/characters/BulletBase.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterCollisionController.h"
#include "game/characters/CollisionEntity.h"
#include "game/characters/HealthComponent.h"
#include "game/core/EffectComponents.h"
#include "game/core/LayerUtills.h"
#include "game/core/PoolManager.h"
#include "game/services/SoundManager.h"

namespace game {

ENG_COMPONENT(BulletBase);
ENG_COMPONENT(DirectionalBullet);
ENG_COMPONENT(ProjectileBullet);

void BulletBase::Describe(eng::Fields& f) {
  f("_damageInfo", _damageInfo);
  f("_destroyEffect", _destroyEffect);
  f("_rigidbody", _rigidbody);
  f("_canDamageByTrigger", _canDamageByTrigger);
  f("_damageSound", _damageSound);
  f("_destroySound", _destroySound);
  f("_maxLifeTime", _maxLifeTime);
}

void BulletBase::OnFrame() {
  if (_isSpent || _maxLifeTime <= 0.0f) return;
  _age += GetScene().GetClock().deltaTime;
  // With a limit of 2 and frames of 0.5 s, the ages 0.5, 1.0 and 1.5 pass and the fourth frame, at
  // 2.0, releases the bullet.
  if (_age < _maxLifeTime) return;
  _isSpent = true;
  PoolUtils::ReturnToPool(GetNode());
}

eng::RigidBody* BulletBase::Rigidbody() const {
  // Looked up on first use and kept. Without a body the search repeats at each call and gives
  // nullptr, so callers test the result.
  if (!_rigidbody) _rigidbody = GetNode().GetComponent<eng::RigidBody>();
  return _rigidbody.Get();
}

void BulletBase::OnHitBegin(const eng::Hit& hit) {
  if (hit.node) TryDamage(*hit.node, true);
}

void BulletBase::OnOverlapBegin(eng::Collider& other) {
  if (_canDamageByTrigger) TryDamage(other.GetNode(), false);
}

bool BulletBase::TryDamage(eng::Node& damagedObject, bool shouldTryDestroy) {
  // Spent on its first release: a contact reported after it in the same step is late news.
  if (_isSpent) return false;
  bool damaged = false;
  int layer = damagedObject.Layer();
  // If the entity, its controller or the controller's character is missing, the contact counts as
  // no character and shouldTryDestroy keeps the caller's value.
  if (layer == GameLayers::Ragdoll || layer == GameLayers::Character)
    if (auto* entity = damagedObject.GetComponent<CollisionEntity>())
      if (CharacterCollisionController* collision = entity->CharacterCollision())
        if (CharacterBase* character = collision->Character()) {
          // A copy, so the body, direction and point of this hit do not stay in the settings used
          // for the next flight.
          DamageInfo hit = _damageInfo;
          hit.DamagedRigidbody = character->RootRigidbody();
          hit.ForceDirection = GetNode().Forward();
          hit.DamagePoint = GetNode().Position();
          if (HealthComponent* health = character->GetHealthComponent()) damaged = health->TryDamage(hit);
          if (!_damageSound.empty()) SoundManager::Instance().PlaySfx(_damageSound);
          // An overlap arrives with false; meeting a character ends the bullet even when health is
          // missing or refuses the damage.
          shouldTryDestroy = true;
        }
  if (shouldTryDestroy && CanBeDestroyed()) {
    _isSpent = true;
    if (EffectSpawner* effect = _destroyEffect.Get())
      if (auto spawned = EffectsUtils::Spawn(*effect))
        if (eng::Node* object = spawned->EffectObject()) object->SetPosition(GetNode().Position());
    if (!_destroySound.empty()) SoundManager::Instance().PlaySfx(_destroySound);
    PoolUtils::ReturnToPool(GetNode());
  }
  return damaged;
}

void DirectionalBullet::Describe(eng::Fields& f) {
  BulletBase::Describe(f);
  f("_speed", _speed);
}

void DirectionalBullet::OnFrame() {
  BulletBase::OnFrame();
  if (IsSpent()) return;
  eng::Node& node = GetNode();
  // Scaled by the frame time: 10 units per second over 0.02 s is a step of 0.2 units.
  node.SetPosition(node.Position() + node.Forward() * (_speed * GetScene().GetClock().deltaTime));
}

void ProjectileBullet::Describe(eng::Fields& f) {
  BulletBase::Describe(f);
  f("_force", _force);
}

void ProjectileBullet::OnEnabled() {
  BulletBase::OnEnabled();
  // Only noted here: the impulse needs the node's forward, which is read at the first frame, after
  // the taker has had time to aim.
  _launchPending = true;
  // A reused shell that rolled to a stop would spin on and turn away from where it is aimed
  // before its launch.
  if (eng::RigidBody* body = Rigidbody()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

void ProjectileBullet::OnFrame() {
  BulletBase::OnFrame();
  if (!_launchPending || IsSpent()) return;
  // Cleared before the body is looked for, so a bullet without one does not try again each frame.
  _launchPending = false;
  if (eng::RigidBody* body = Rigidbody()) {
    // A reused bullet keeps nothing of its last flight.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->AddImpulse(GetNode().Forward() * _force);
  }
}

}  // namespace game
