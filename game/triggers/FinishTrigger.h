#pragma once
// FinishTrigger: the finish zone. Every crowd member that walks in is counted as finished by
// the level, collected by the finish arch and leaves the crowd (it is hidden); when the level
// is won, the zone's objects switch over and after _runDelay seconds the arch runs.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/DelayManager.h"
#include "game/core/ObjectsSwitcher.h"
#include "game/triggers/TriggerBase.h"

namespace game {

class FinishContainer;
class LevelBase;

class FinishTrigger : public TriggerBase {
 public:
  void PlayerTeamTrigger(CharacterBase& character) override;

  void SetFinishContainer(FinishContainer* container);
  void SetRunDelay(float seconds) { _runDelay = seconds; }

  void Describe(eng::Fields& f) override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void OnLevelFinished(bool isWin);

  eng::Ref<FinishContainer> _finishContainer;
  float _runDelay = 0.5f;  // seconds of game time between the win and the arch's run
  ObjectsSwitcher _availableObjects;

  eng::Ref<LevelBase> _level;
  eng::Subscription _finishedSubscription;
  DelayHandle _runCall;
};

}  // namespace game
