#pragma once
// A body part of a character that reports its contacts: solid bumps and trigger entries and
// exits of the colliders on its node, each passed on as an event with this entity. The
// character's collision controller subscribes according to the part's flags; weapons and
// zones read a collider's entity to find its character.
//
// One entry per zone per body part: a part made of several colliders that all overlap the
// same zone reports it once, and its exit when the last of them has left. The physics world
// ends a contact without an end call when a collider is switched off, so an overlap counts
// as over once either collider's contact drops (Collider::ContactDrops) moved past what they
// were at its begin; no stays are heard (a crowd stands in two zones by the thousand).
#include <cstdint>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace eng {
class Collider;
struct Hit;
}  // namespace eng

namespace game {

class CharacterCollisionController;

class CollisionEntity : public eng::Component {
 public:
  eng::Event<CollisionEntity&, const eng::Hit&> OnCollide;
  eng::Event<CollisionEntity&, const eng::Hit&> OnCollideExitEvent;
  eng::Event<CollisionEntity&, eng::Collider&> OnTriggerCollide;
  eng::Event<CollisionEntity&, eng::Collider&> OnTriggerExitEvent;

  bool CanTakeObstacle() const { return _canTakeObstacle; }
  bool CanSendCollisions() const { return _canSendCollisions; }
  bool CanSendTriggerCollisions() const { return _canSendTriggerCollisions; }
  void SetFlags(bool canTakeObstacle, bool canSendCollisions, bool canSendTriggerCollisions) {
    _canTakeObstacle = canTakeObstacle;
    _canSendCollisions = canSendCollisions;
    _canSendTriggerCollisions = canSendTriggerCollisions;
  }
  // The owning controller; found in the parents when the content leaves it empty.
  CharacterCollisionController* CharacterCollision() const;

  void OnOverlapBegin(eng::Collider& other) override;
  void OnOverlapEnd(eng::Collider& other) override;
  void OnHitBegin(const eng::Hit& hit) override { OnCollide.Raise(*this, hit); }
  void OnHitEnd(const eng::Hit& hit) override { OnCollideExitEvent.Raise(*this, hit); }
  void OnDisabled() override { _overlaps.clear(); }
  // Room made with the part rather than at its first crowded moment mid-fight: a guard in a
  // press of members overlaps one fist per attacker, with its capsule and its own fists.
  void OnCreated() override { _overlaps.reserve(16); }

  void Describe(eng::Fields& f) override;

 private:
  // One of this part's colliders inside a zone, with both colliders' drop counts at the begin.
  struct Overlap {
    eng::Ref<eng::Collider> zone;
    eng::Ref<eng::Collider> part;  // empty when the begin came from outside a physics step
    bool withPart = false;
    uint32_t zoneDrops = 0;
    uint32_t partDrops = 0;
  };
  // The overlaps the world has since ended without telling (a collider switched off or gone).
  void ForgetDropped();
  bool Inside(const eng::Collider& zone) const;

  mutable eng::Ref<CharacterCollisionController> _characterCollision;
  bool _canTakeObstacle = false;
  bool _canSendCollisions = false;
  bool _canSendTriggerCollisions = false;
  std::vector<Overlap> _overlaps;  // usually zero to two entries; more in a fight
};

}  // namespace game
