/*
 * Gives obstacles two animator trigger ids, a way to fire them that tolerates a missing animator,
 * and a restore closure built from the virtual pair GetCheckpointData and ApplyCheckpointData.
 */
#include "game/hazards/ObstacleTriggerBase.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"

namespace game {

ENG_COMPONENT(ObstacleTriggerBase);

const int ObstacleTriggerBase::ActivateAnimation = eng::Animator::StringToHash("Activate");
const int ObstacleTriggerBase::DeactivateAnimation = eng::Animator::StringToHash("Deactivate");

void ObstacleTriggerBase::Describe(eng::Fields& f) {
  TriggerBase::Describe(f);
  f("_animator", _animator);
  f("_isActive", _isActive);
}

void ObstacleTriggerBase::SetAnimator(eng::Animator* animator) { _animator = animator; }

void ObstacleTriggerBase::Animate(int trigger) const {
  if (eng::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

std::function<void()> ObstacleTriggerBase::SaveCheckpointState() {
  std::shared_ptr<CheckpointData> record = GetCheckpointData();
  // The empty function tells LevelBase there is nothing to store for this obstacle.
  if (!record) return {};
  // The closure can outlive the obstacle, so it looks it up again when run.
  eng::Ref<ObstacleTriggerBase> self(this);
  return [self, record] {
    if (ObstacleTriggerBase* obstacle = self.Get()) obstacle->ApplyCheckpointData(*record);
  };
}

}  // namespace game
