#pragma once
// A character's contacts: collects the collision entities of its body parts, turns trigger
// entries into the zone dispatch rule (alive, then Player team, then any; exit on leaving),
// forwards solid bumps as one character-level event, and lets the hands pick up takable
// objects on the "PickupObjects" layer. A disposed (dead or finished) character reports
// nothing more. Owned by the character's node; started and stopped by the character.
#include "engine/content/Fields.h"
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace eng {
class Collider;
struct Hit;
}  // namespace eng

namespace game {

class AutoTakeComponent;
class CharacterBase;
class CollisionEntity;
class TakableObstacle;

class CharacterCollisionController : public eng::Component {
 public:
  // A reporting body part bumped into a solid collider.
  eng::Event<CharacterBase&> OnCollide;
  eng::Event<TakableObstacle&> OnTakeObstacle;
  eng::Event<TakableObstacle&> OnTrowObstacle;

  virtual void Initialize();
  virtual void Dispose();
  // Every hand lets go; OnTrowObstacle once per released object.
  void ThrowObstacle();

  CharacterBase* Character() const { return _character.Get(); }
  const std::vector<eng::Ref<AutoTakeComponent>>& TakeComponents() const { return _takeComponents; }
  const std::vector<eng::Ref<CollisionEntity>>& CollisionEntities() const { return _collisionEntities; }

  void Describe(eng::Fields& f) override;

 private:
  void OnEntityCollide(CollisionEntity& entity, const eng::Hit& hit);
  void OnEntityTrigger(CollisionEntity& entity, eng::Collider& collider);
  void OnEntityTriggerExit(CollisionEntity& entity, eng::Collider& collider);
  void TryTakeObject(eng::Collider& collider);
  void TakeDefaultObstacles();
  void Unsubscribe();

  std::vector<eng::Ref<AutoTakeComponent>> _takeComponents;
  eng::Ref<CharacterBase> _character;
  std::vector<eng::Ref<CollisionEntity>> _collisionEntities;
  std::vector<eng::Subscription> _entitySubscriptions;  // on the entities' collision events
};

}  // namespace game
