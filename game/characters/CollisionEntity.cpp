/*
 * Turns the overlap calls of single colliders into one entry and one exit event per zone. Both
 * handlers first remove ended records through ForgetDropped, then change _overlaps, which holds a
 * record per begin. Whether another record of the zone exists decides if the event is raised.
 */
#include "game/characters/CollisionEntity.h"

#include <algorithm>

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
  // A failed search is not remembered, so the next call looks again.
  if (!_characterCollision) _characterCollision = GetNode().GetComponentInParent<CharacterCollisionController>();
  return _characterCollision.Get();
}

void CollisionEntity::ForgetDropped() {
  std::erase_if(_overlaps, [](const Overlap& o) {
    const eng::Collider* part = o.part.Get();
    // A zone at 3 drops when the overlap began and at 4 now has ended it. Without a part, the zone
    // alone decides.
    return !o.zone || o.zone->ContactDrops() != o.zoneDrops ||
           (o.withPart && (!part || part->ContactDrops() != o.partDrops));
  });
}

bool CollisionEntity::Inside(const eng::Collider& zone) const {
  return std::any_of(_overlaps.begin(), _overlaps.end(), [&](const Overlap& o) { return o.zone.Get() == &zone; });
}

void CollisionEntity::OnOverlapBegin(eng::Collider& other) {
  auto* world = GetScene().FindSystem<eng::PhysicsWorld>();
  eng::Collider* part = world ? world->ContactSelf() : nullptr;
  ForgetDropped();
  // Asked before the push, since the new record would make every zone look known. Of two colliders
  // entering one zone, the first raises the event and the second does not.
  bool known = Inside(other);
  _overlaps.push_back({eng::Ref<eng::Collider>(&other), eng::Ref<eng::Collider>(part), part != nullptr,
                       other.ContactDrops(), part ? part->ContactDrops() : 0u});
  if (!known) OnTriggerCollide.Raise(*this, other);
}

void CollisionEntity::OnOverlapEnd(eng::Collider& other) {
  auto* world = GetScene().FindSystem<eng::PhysicsWorld>();
  eng::Collider* part = world ? world->ContactSelf() : nullptr;
  ForgetDropped();
  auto it = std::find_if(_overlaps.begin(), _overlaps.end(), [&](const Overlap& o) {
    // If either side has no part, any record of this zone matches.
    return o.zone.Get() == &other && (!part || !o.withPart || o.part.Get() == part);
  });
  if (it != _overlaps.end()) _overlaps.erase(it);
  // Passed on also without a begin heard here (the part was switched on inside the zone).
  if (!Inside(other)) OnTriggerExitEvent.Raise(*this, other);
}

}  // namespace game
