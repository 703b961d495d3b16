/*
 * Arms an obstacle when a living character steps on the plate and disarms it when the active time
 * runs out. AliveTrigger arms and books End through ScheduleEnd; End undoes the same things in the
 * same order. _activateRoutine is both the timer and the lock that makes further steps do nothing.
 */
#include "game/hazards/ObstacleTriggerActivator.h"

#include "engine/content/TypeRegistry.h"
#include "game/hazards/ObstacleCheckpointData.h"

namespace game {

ENG_COMPONENT(ObstacleTriggerActivator);

void ObstacleTriggerActivator::Describe(eng::Fields& f) {
  ObstacleTriggerBase::Describe(f);
  f("_damageTrigger", _damageTrigger);
  f("_activeTime", _activeTime);
  f("_objectsSwitcherOnActivation", _objectsSwitcherOnActivation);
}

void ObstacleTriggerActivator::SetObstacle(ObstacleTriggerBase* obstacle) { _damageTrigger = obstacle; }

void ObstacleTriggerActivator::OnFirstFrame() {
  ObstacleTriggerBase::OnFirstFrame();
  if (ObstacleTriggerBase* obstacle = _damageTrigger.Get()) obstacle->Deactivate();
}

void ObstacleTriggerActivator::AliveTrigger(CharacterBase& character) {
  ObstacleTriggerBase::AliveTrigger(character);
  // With an active time of 3, a step at 0 seconds arms, a step at 2 is ignored and the end still
  // comes at 3. With an active time of 0 no end is booked, so each step arms the obstacle again.
  if (_activateRoutine) return;
  _isActive = true;
  Animate(ActivateAnimation);
  if (ObstacleTriggerBase* obstacle = _damageTrigger.Get()) obstacle->Activate();
  _objectsSwitcherOnActivation.SwitchActivity(true);
  if (_activeTime != 0.0f) ScheduleEnd();
}

void ObstacleTriggerActivator::ScheduleEnd() {
  _activateRoutine.Cancel();
  eng::Ref<ObstacleTriggerActivator> self(this);
  _activateRoutine = DelayManager::Instance().ExecuteInTime(_activeTime, [self] {
    if (ObstacleTriggerActivator* plate = self.Get()) plate->End();
  });
}

void ObstacleTriggerActivator::End() {
  _isActive = false;
  Animate(DeactivateAnimation);
  if (ObstacleTriggerBase* obstacle = _damageTrigger.Get()) obstacle->Deactivate();
  _objectsSwitcherOnActivation.SwitchActivity(false);
  // The emptied handle lets the next step through the check in AliveTrigger.
  _activateRoutine = {};
}

void ObstacleTriggerActivator::Dispose() {
  ObstacleTriggerBase::Dispose();
  _activateRoutine.Cancel();
}

std::shared_ptr<CheckpointData> ObstacleTriggerActivator::GetCheckpointData() {
  auto record = std::make_shared<ObstacleCheckpointData>();
  record->IsActive = _isActive;
  record->IsPending = bool(_activateRoutine);
  return record;
}

void ObstacleTriggerActivator::ApplyCheckpointData(const CheckpointData& data) {
  auto* record = dynamic_cast<const ObstacleCheckpointData*>(&data);
  if (!record) return;
  // The obstacle puts back its own state; the plate only its look and its pending end.
  _activateRoutine.Cancel();
  _isActive = record->IsActive;
  Animate(_isActive ? ActivateAnimation : DeactivateAnimation);
  _objectsSwitcherOnActivation.SwitchActivity(_isActive, true);
  // The end is booked for the full active time again, not for what was left at the checkpoint.
  if (record->IsPending && _activeTime != 0.0f) ScheduleEnd();
}

}  // namespace game
