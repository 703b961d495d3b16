/*
 * Starts an obstacle's linked mover and patrol, and builds the checkpoint step that later returns
 * the moving body to its saved pose at rest.
 */
#include "game/hazards/ObstacleBase.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "game/characters/MoveControllerBase.h"
#include "game/hazards/CustomPatrolBase.h"

namespace game {

ENG_COMPONENT(ObstacleBase);

void ObstacleBase::Describe(eng::Fields& f) {
  f("_moveController", _moveController);
  f("_customPatrolBase", _customPatrolBase);
}

void ObstacleBase::SetMoveController(MoveControllerBase* mover) { _moveController = mover; }
void ObstacleBase::SetCustomPatrol(CustomPatrolBase* patrol) { _customPatrolBase = patrol; }

void ObstacleBase::OnFirstFrame() {
  // Either link may be unset; the mover is initialized before the patrol that feeds it waypoints.
  if (MoveControllerBase* mover = _moveController.Get()) mover->Initialize();
  if (CustomPatrolBase* patrol = _customPatrolBase.Get()) patrol->Initialize();
}

std::function<void()> ObstacleBase::SaveCheckpointState() {
  MoveControllerBase* mover = _moveController.Get();
  eng::Node* body = mover ? mover->RootTransform() : nullptr;
  // Without a mover or a body the result is an empty function, which throws if called, so test it
  // first.
  if (!body) return {};
  eng::Ref<MoveControllerBase> moverRef(mover);
  eng::Ref<eng::Node> bodyRef(body);
  glm::vec3 position = body->Position();
  glm::quat rotation = body->Rotation();
  // The pose is captured by value at save time, while both objects are looked up again when the
  // step runs.
  return [moverRef, bodyRef, position, rotation] {
    eng::Node* moved = bodyRef.Get();
    if (!moved) return;
    moved->SetPositionAndRotation(position, rotation);
    if (MoveControllerBase* m = moverRef.Get())
      if (eng::RigidBody* rigidbody = m->RigidBody()) {
        // Moving the body does not clear its velocities; left alone, they would carry it off the
        // restored pose.
        rigidbody->SetVelocity(glm::vec3(0.0f));
        rigidbody->SetAngularVelocity(glm::vec3(0.0f));
      }
  };
}

}  // namespace game
