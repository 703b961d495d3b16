#include "game/characters/CollisionEntity.h"
#include "engine/content/TypeRegistry.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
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

}  // namespace game
