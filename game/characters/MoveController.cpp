/*
 * Supplies the base mover with the character's body, transform and reach, and mirrors its motion
 * in the animator. The base's physics step calls these overrides, so the run flag is written
 * repeatedly, not just on a change.
 */
#include "game/characters/MoveController.h"
#include "engine/content/TypeRegistry.h"

#include "game/characters/AnimatorControllerBase.h"
#include "game/characters/CustomCharacter.h"

namespace game {

ENG_COMPONENT(MoveController);

void MoveController::Describe(eng::Fields& f) {
  MoveControllerBase::Describe(f);
  f("_customCharacter", _customCharacter);
}

eng::RigidBody* MoveController::RigidBody() const {
  // With no character this is null, and the base then skips its velocity writes.
  return _customCharacter ? _customCharacter->MainRigidbody() : nullptr;
}

eng::Node* MoveController::RootTransform() const {
  return _customCharacter ? _customCharacter->MainTransform() : nullptr;
}

float MoveController::MinDistanceToTarget() const {
  if (!_target) return 0.0f;
  // A character target with reach 0.5 and an own reach of 0.4 give a stop at 0.9; for other
  // targets the own reach is ignored.
  if (_target->IsCharacter && _customCharacter)
    return _target->MinDistanceToTarget + _customCharacter->GetMoveTargetInfo()->MinDistanceToTarget;
  return _target->MinDistanceToTarget;
}

void MoveController::ContinueMovingTowardsTarget() {
  MoveControllerBase::ContinueMovingTowardsTarget();
  SetIsRun(true);
}

void MoveController::Stop() {
  MoveControllerBase::Stop();
  SetIsRun(false);
}

void MoveController::SetIsRun(bool isRun) const {
  if (_customCharacter)
    if (auto* animator = _customCharacter->AnimatorController()) animator->SetIsRun(isRun);
}

}  // namespace game
