/*
 * The base class's physics step decides whether to chase, turn or stand; these overrides supply
 * the body and transform it drives, both read through the character's links.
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
  // The read above may have replaced the character, so links held for the earlier one must go.
  _parts.Forget();
}

eng::RigidBody* MoveController::RigidBody() const { return CurrentParts().body; }

eng::Node* MoveController::RootTransform() const { return CurrentParts().main; }

float MoveController::MinDistanceToTarget() const {
  if (!_target) return 0.0f;
  // Two characters with radii 0.5 and 0.5 stop 1.0 apart; without a character link only the
  // target's radius counts.
  if (CustomCharacter* c = CurrentParts().character; _target->IsCharacter && c)
    return _target->MinDistanceToTarget + c->GetMoveTargetInfo()->MinDistanceToTarget;
  return _target->MinDistanceToTarget;
}

void MoveController::ContinueMovingTowardsTarget() {
  MoveControllerBase::ContinueMovingTowardsTarget();
  SetIsRun(true);
}

// Runs every physics step while the mover is inactive, so the run flag stays cleared.
void MoveController::Stop() {
  MoveControllerBase::Stop();
  SetIsRun(false);
}

void MoveController::SetIsRun(bool isRun) const {
  if (AnimatorControllerBase* animator = CurrentParts().animator) animator->SetIsRun(isRun);
}

}  // namespace game
