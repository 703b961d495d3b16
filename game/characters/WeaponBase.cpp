/*
 * Turns contacts of a weapon's hit box into hit reports and switches the weapon's model between
 * lying in the level and being held. A contact enters at OnOverlapBegin and goes to TryHit, which
 * works only while SwitchActivity has the weapon on. TryHit finds the character and body part,
 * fills in a copy of the damage record and raises OnTryDamage; taking off health is left to
 * listeners. Activate and Deactivate run the base class's step first, then SwitchTakeActivity for
 * the visible change.
 */
#include "game/characters/WeaponBase.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterCollisionController.h"
#include "game/characters/CollisionEntity.h"
#include "game/characters/RagdollControllerBase.h"
#include "game/core/EffectComponents.h"
#include "game/core/LayerUtills.h"

namespace game {

ENG_COMPONENT(WeaponBase);
ENG_COMPONENT(Punch);

namespace {
constexpr float MinPushLength = 1e-5f;
}

void WeaponBase::Describe(eng::Fields& f) {
  TakableObstacle::Describe(f);
  f("_damageInfo", _damageInfo);
  f("_damageEffect", _damageEffect);
  f("_pickUpEffect", _pickUpEffect);
  f("_animator", _animator);
  f("_takeableObjectsSwitcher", _takeableObjectsSwitcher);
  f("_rootTransforms", _rootTransforms);
  f("_takeCollider", _takeCollider);
  f("_damageCollider", _damageCollider);
}

void WeaponBase::SetDamageCollider(eng::Collider* collider) { _damageCollider = collider; }
void WeaponBase::SetDamageEffect(EffectSpawner* effect) { _damageEffect = effect; }

void WeaponBase::OnCreated() {
  TakableObstacle::OnCreated();
  if (!_animator) return;
  // Rotations are stored before the first switch below, which puts them back from this map.
  for (const auto& root : _rootTransforms)
    if (root) _rootRememberedRotations[root.Get()] = root->LocalRotation();
  SwitchTakeActivity(false);
}

// Without an animator nothing here runs: no effect, no collider change and no pose reset.
void WeaponBase::SwitchTakeActivity(bool isTaking) {
  eng::Animator* animator = _animator.Get();
  if (!animator) return;
  if (isTaking && !IsDefaultObstacle)
    if (EffectSpawner* effect = _pickUpEffect.Get()) EffectsUtils::Spawn(*effect);
  GetNode().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (eng::Collider* take = _takeCollider.Get()) take->SetEnabled(!isTaking);
  animator->SetEnabled(!isTaking);
  _takeableObjectsSwitcher.SwitchActivity(isTaking);
  for (const auto& ref : _rootTransforms) {
    eng::Node* root = ref.Get();
    if (!root) continue;
    if (isTaking) {
      root->SetLocalPosition(glm::vec3(0.0f));
      root->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else if (auto it = _rootRememberedRotations.find(root); it != _rootRememberedRotations.end()) {
      root->SetLocalRotation(it->second);
    }
  }
}

void WeaponBase::Activate() {
  TakableObstacle::Activate();
  SwitchTakeActivity(true);
  // Cleared only after the switch, which reads it: a weapon made for the hand is first taken
  // without the pick-up effect, and later pick-ups play it.
  IsDefaultObstacle = false;
}

void WeaponBase::Deactivate() {
  TakableObstacle::Deactivate();
  SwitchTakeActivity(false);
}

// The flag is set even with no hit box, so direct calls of TryHit still work.
void WeaponBase::SwitchActivity(bool isActive) {
  _isActive = isActive;
  if (eng::Collider* hitBox = _damageCollider.Get()) hitBox->SetEnabled(isActive);
}

glm::vec3 WeaponBase::HitOrigin() const {
  if (eng::Collider* hitBox = _damageCollider.Get()) return hitBox->WorldBounds().Center();
  return GetNode().Position();
}

void WeaponBase::OnOverlapBegin(eng::Collider& other) { TryHit(other); }

bool WeaponBase::TryHit(eng::Collider& other) {
  if (!_isActive) return false;
  eng::Node& node = other.GetNode();
  int layer = node.Layer();
  if (layer != GameLayers::Ragdoll && layer != GameLayers::Character) return false;
  auto* entity = node.GetComponent<CollisionEntity>();
  CharacterCollisionController* collision = entity ? entity->CharacterCollision() : nullptr;
  CharacterBase* character = collision ? collision->Character() : nullptr;
  if (!character) return false;

  glm::vec3 origin = HitOrigin();
  // A bone in the world is the part hit; the main capsule stands for the nearest bone.
  eng::RigidBody* part = layer == GameLayers::Ragdoll ? other.AttachedBody() : nullptr;
  // The part falls back from the touched body to the nearest bone, then to the root body; if all
  // are null, the touched node's position is used.
  if (!part)
    if (RagdollControllerBase* ragdoll = character->RagdollController()) part = ragdoll->NearestBone(origin);
  if (!part) part = character->RootRigidbody();

  DamageInfo hit = _damageInfo;
  hit.DamagedRigidbody = part;
  hit.DamagePoint = part ? part->GetNode().Position() : node.Position();
  // With the origin at (0, 1, 0) and the part at (0, 1, 2), the push is (0, 0, 2), its length 2
  // and the direction (0, 0, 1).
  glm::vec3 push = hit.DamagePoint - origin;
  float length = glm::length(push);
  // A part right at the hit box has no direction to it: push the way the weapon faces rather
  // than with a NaN.
  hit.ForceDirection = length > MinPushLength ? push / length : GetNode().Forward();
  hit.DamageEffect = _damageEffect;
  // No record of earlier hits is kept, so two bones met in one swing raise this twice.
  OnTryDamage.Raise(*character, hit);
  return true;
}

}  // namespace game
