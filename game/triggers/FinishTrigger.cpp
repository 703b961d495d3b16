#include "game/triggers/FinishTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterBase.h"
#include "game/levels/FinishContainer.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"

namespace game {

void FinishTrigger::Describe(eng::Fields& f) {
  TriggerBase::Describe(f);
  f("_finishContainer", _finishContainer);
  f("_runDelay", _runDelay);
  f("_availableObjects", _availableObjects);
}

void FinishTrigger::SetFinishContainer(FinishContainer* container) { _finishContainer = container; }

void FinishTrigger::OnFirstFrame() {
  TriggerBase::OnFirstFrame();
  LevelsManager* manager = LevelsManager::TryGetInstance();
  LevelBase* level = manager ? manager->CurrentLevel() : nullptr;
  if (!level) return;
  _level = level;
  _finishedSubscription = level->OnLevelFinished.Add([this](bool isWin, std::string) { OnLevelFinished(isWin); });
}

void FinishTrigger::OnDestroyed() {
  if (LevelBase* level = _level.Get()) level->OnLevelFinished.Remove(_finishedSubscription);
  if (auto* delays = DelayManager::TryGetInstance()) delays->StopExecuter(_runCall);
}

void FinishTrigger::PlayerTeamTrigger(CharacterBase& character) {
  TriggerBase::PlayerTeamTrigger(character);
  // Two body parts of one member may enter in the same step; it finishes once.
  if (character.IsFinished()) return;
  LevelsManager* manager = LevelsManager::TryGetInstance();
  if (LevelBase* level = manager ? manager->CurrentLevel() : nullptr)
    level->SetFinishedCharactersCount(level->FinishedCharactersCount() + 1);
  if (FinishContainer* container = _finishContainer.Get()) container->Collect();
  character.FinishCharacter();
}

void FinishTrigger::OnLevelFinished(bool isWin) {
  if (!isWin) return;
  _availableObjects.SwitchActivity(false);
  DelayManager& delays = DelayManager::Instance();
  delays.StopExecuter(_runCall);
  eng::Ref<FinishContainer> container = _finishContainer;
  _runCall = delays.ExecuteInTime(_runDelay, [container] {
    if (FinishContainer* arch = container.Get()) arch->Run();
  });
}

ENG_COMPONENT(FinishTrigger);

}  // namespace game
