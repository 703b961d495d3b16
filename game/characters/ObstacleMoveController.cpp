/*
 * Registers the obstacle mover with content and loads its driven body and transform after the base
 * mover's fields.
 */
#include "game/characters/ObstacleMoveController.h"
#include "engine/content/TypeRegistry.h"

#include "engine/physics/RigidBody.h"

namespace game {

ENG_COMPONENT(ObstacleMoveController);

void ObstacleMoveController::Describe(eng::Fields& f) {
  MoveControllerBase::Describe(f);
  f("_rigidbody", _rigidbody);
  f("_rootTransform", _rootTransform);
}

}  // namespace game
