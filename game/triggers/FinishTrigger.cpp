/*
 * Turns each arriving crowd member into one finish for the level, the container and the optional
 * celebration, then waits for the level's result. A win flips the switchable objects and schedules
 * the container's show through the delay service; destruction or disposal cancels that pending
 * call.
 */
#include "game/triggers/FinishTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "game/characters/CharacterBase.h"
#include "game/levels/LevelBase.h"
#include "game/triggers/FinishCelebration.h"
#include "game/triggers/FinishContainer.h"

namespace game {

ENG_COMPONENT(FinishTrigger);

void FinishTrigger::Describe(eng::Fields& f) {
  TriggerBase::Describe(f);
  f("_finishContainer", _finishContainer);
  f("_runDelay", _runDelay);
  f("_availableObjects", _availableObjects);
}

void FinishTrigger::SetFinishContainer(FinishContainer* container) { _finishContainer = container; }

void FinishTrigger::OnFirstFrame() {
  TriggerBase::OnFirstFrame();
  LevelBase* level = Level();
  // Already subscribed to this level: a repeated first frame keeps the existing subscription.
  if (!level || _finishedLevel.Get() == level) return;
  _levelFinished = level->OnLevelFinished.Add(this, &FinishTrigger::OnLevelFinished);
  _finishedLevel = level;
}

void FinishTrigger::OnDestroyed() { _runCall.Cancel(); }

void FinishTrigger::Dispose() {
  TriggerBase::Dispose();
  // The level is going: a show still waiting would run on a torn-down level.
  _runCall.Cancel();
}

void FinishTrigger::PlayerTeamTrigger(CharacterBase& character) {
  TriggerBase::PlayerTeamTrigger(character);
  // Another body part of a member that has just finished.
  if (character.IsFinished()) return;
  // The count goes up before FinishCharacter below, since the member leaving may empty the crowd
  // and the win depends on this count. FinishCharacter also makes later body parts fail the
  // IsFinished test.
  if (LevelBase* level = Level()) level->SetFinishedCharactersCount(level->FinishedCharactersCount() + 1);
  if (FinishContainer* container = _finishContainer.Get()) container->Collect();
  if (auto* celebration = GetNode().GetComponent<FinishCelebration>()) celebration->AddCelebrant(character.GetNode().Position());
  character.FinishCharacter();
}

void FinishTrigger::OnLevelFinished(bool isWin, std::string) {
  if (!isWin) return;
  _availableObjects.SwitchActivity(false);
  DelayManager& delays = DelayManager::Instance();
  // A repeated win restarts the wait, so the show is not queued twice.
  _runCall.Cancel();
  // The callback captures its own Ref to the container and nothing of this trigger, and checks it
  // when the delay ends.
  eng::Ref<FinishContainer> container = _finishContainer;
  _runCall = delays.ExecuteInTime(_runDelay, [container] {
    if (FinishContainer* c = container.Get()) c->Run();
  });
}

}  // namespace game
