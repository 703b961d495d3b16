#pragma once
// FinishTrigger: the finish line. Every crowd member that reaches it is counted by the level,
// makes the finish container collect, and finishes (it is hidden and leaves the crowd); when
// the crowd is empty the level is won if anyone finished. When the level is won the zone's
// switchable objects flip and, _runDelay seconds later, the container runs its show.
#include "engine/content/Fields.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/DelayManager.h"
#include "game/core/ObjectsSwitcher.h"
#include "game/triggers/TriggerBase.h"

namespace game {

class FinishContainer;

class FinishTrigger : public TriggerBase {
 public:
  void OnFirstFrame() override;
  void OnDestroyed() override;
  void PlayerTeamTrigger(CharacterBase& character) override;
  void Dispose() override;

  void SetFinishContainer(FinishContainer* container);
  void SetRunDelay(float seconds) { _runDelay = seconds; }
  ObjectsSwitcher& AvailableObjects() { return _availableObjects; }

  void Describe(eng::Fields& f) override;

 private:
  void OnLevelFinished(bool isWin, std::string finishType);

  eng::Ref<FinishContainer> _finishContainer;
  float _runDelay = 0.0f;  // seconds of game time before the show, usually 0.5
  ObjectsSwitcher _availableObjects;

  eng::Ref<LevelBase> _finishedLevel;  // whose OnLevelFinished we hold
  eng::Subscription _levelFinished;
  DelayHandle _runCall;
};

}  // namespace game
