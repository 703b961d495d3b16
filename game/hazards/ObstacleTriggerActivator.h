#pragma once
// ObstacleTriggerActivator: a pressure plate. It disarms its obstacle (a damage zone or a
// mine) at its first frame; a living character stepping on it arms the obstacle, shows the
// plate's "pressed" objects and, with an active time, disarms it again that many seconds
// later. While that end is pending further steps change nothing; with no active time the
// obstacle stays armed.
// Must not know: what the obstacle does when armed.
#include "engine/scene/Ref.h"
#include "game/core/DelayManager.h"
#include "game/core/ObjectsSwitcher.h"
#include "game/hazards/ObstacleTriggerBase.h"

namespace game {

class ObstacleTriggerActivator : public ObstacleTriggerBase {
 public:
  void OnFirstFrame() override;
  void AliveTrigger(CharacterBase& character) override;
  void Dispose() override;

  std::shared_ptr<CheckpointData> GetCheckpointData() override;
  void ApplyCheckpointData(const CheckpointData& data) override;

  void SetObstacle(ObstacleTriggerBase* obstacle);
  void SetActiveTime(float seconds) { _activeTime = seconds; }
  bool IsEndPending() const { return bool(_activateRoutine); }
  ObjectsSwitcher& Switcher() { return _objectsSwitcherOnActivation; }

  void Describe(eng::Fields& f) override;

 private:
  void ScheduleEnd();
  void End();

  eng::Ref<ObstacleTriggerBase> _damageTrigger;  // the armed obstacle
  float _activeTime = 0.0f;                      // seconds armed per step; 0: armed for good
  ObjectsSwitcher _objectsSwitcherOnActivation;  // on while pressed
  DelayHandle _activateRoutine;                  // the pending end
};

}  // namespace game
