#pragma once
// A body part of a character that reports its contacts: solid bumps and trigger entries and
// exits of the colliders on its node, each passed on as an event with this entity. The
// character's collision controller subscribes according to the part's flags; weapons and
// zones read a collider's entity to find its character.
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

  void OnOverlapBegin(eng::Collider& other) override { OnTriggerCollide.Raise(*this, other); }
  void OnOverlapEnd(eng::Collider& other) override { OnTriggerExitEvent.Raise(*this, other); }
  void OnHitBegin(const eng::Hit& hit) override { OnCollide.Raise(*this, hit); }
  void OnHitEnd(const eng::Hit& hit) override { OnCollideExitEvent.Raise(*this, hit); }

  void Describe(eng::Fields& f) override;

 private:
  mutable eng::Ref<CharacterCollisionController> _characterCollision;
  bool _canTakeObstacle = false;
  bool _canSendCollisions = false;
  bool _canSendTriggerCollisions = false;
};

}  // namespace game
