#include "game/characters/CollisionEntity.h"
#include "engine/content/TypeRegistry.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/characters/CharacterCollisionController.h"

namespace game {

ENG_COMPONENT(CollisionEntity);

void CollisionEntity::Describe(eng::Fields& f) {
  f("_characterCollision", _characterCollision);
  f("_canTakeObstacle", _canTakeObstacle);
  f("_canSendCollisions", _canSendCollisions);
  f("_canSendTriggerCollisions", _canSendTriggerCollisions);
}

CharacterCollisionController* CollisionEntity::CharacterCollision() const {
  if (!_characterCollision) _characterCollision = GetNode().GetComponentInParent<CharacterCollisionController>();
  return _characterCollision.Get();
}

uint64_t CollisionEntity::PhysicsStep() const {
  auto* world = GetScene().FindSystem<eng::PhysicsWorld>();
  return world ? world->StepCount() : 0;
}

CollisionEntity::Overlap* CollisionEntity::Find(const eng::Collider& zone) {
  for (Overlap& o : _overlaps)
    if (o.zone.Get() == &zone) return &o;
  return nullptr;
}

void CollisionEntity::OnOverlapBegin(eng::Collider& other) {
  uint64_t step = PhysicsStep();
  // Forget zones that went away or were switched off without an end call.
  std::erase_if(_overlaps, [&](const Overlap& o) { return !o.zone || o.heardAtStep + 1 < step; });
  if (Overlap* known = Find(other)) {
    ++known->pairs;
    known->heardAtStep = step;
    return;
  }
  _overlaps.push_back({eng::Ref<eng::Collider>(&other), 1, step});
  OnTriggerCollide.Raise(*this, other);
}

void CollisionEntity::OnOverlapStay(eng::Collider& other) {
  if (Overlap* known = Find(other)) known->heardAtStep = PhysicsStep();
}

void CollisionEntity::OnOverlapEnd(eng::Collider& other) {
  Overlap* known = Find(other);
  // An end without a begin heard here (the part was switched on inside the zone) passes on.
  if (known && --known->pairs > 0) return;
  if (known) std::erase_if(_overlaps, [&](const Overlap& o) { return o.zone.Get() == &other; });
  OnTriggerExitEvent.Raise(*this, other);
}

}  // namespace game
