#include "game/levels/common/CommonLevel.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"

namespace game {

void CommonLevelMarkerTarget::Describe(eng::Fields& f) {
  f("Type", Type);
  f("Target", Target);
}

void CommonLevel::Describe(eng::Fields& f) {
  f("_levelType", _levelType);
  f("_tutorialType", _tutorialType);
  f("_levelImplementation", _levelImplementation);
  f("_markerTargets", _markerTargets);
}

void CommonLevel::SetState(CommonLevelState state) {
  _currentState = state;
  OnLevelStateChanged.Raise(state);
}

void CommonLevel::Initialize() {
  if (CommonLevelImplementation* implementation = _levelImplementation.Get()) implementation->Initialize();
  SetState(CommonLevelState::Initialized);
}

void CommonLevel::Dispose() {
  if (CommonLevelImplementation* implementation = _levelImplementation.Get()) implementation->Dispose();
  OnLevelDisposed.Raise();
}

void CommonLevel::StartLevel(float realTime) {
  _levelStartTime = realTime;
  SetState(CommonLevelState::Started);
}

void CommonLevel::FinishLevel(bool isWin, const std::string& finishType) {
  if (_currentState == CommonLevelState::Finished) return;
  if (!_finishInfo) _finishInfo = DefaultFinishInfo();
  _finishInfo->IsWin = isWin;
  _finishInfo->FinishType = finishType;
  OnLevelFinished.Raise(*_finishInfo);
  SetState(CommonLevelState::Finished);
}

std::vector<eng::Node*> CommonLevel::MarkerTargets(std::string_view type) const {
  std::vector<eng::Node*> targets;
  for (const CommonLevelMarkerTarget& entry : _markerTargets)
    if (entry.Type == type)
      if (eng::Node* target = entry.Target.Get()) targets.push_back(target);
  return targets;
}

ENG_COMPONENT(CommonLevelImplementation);
ENG_COMPONENT(DummyLevelImplementation);
ENG_COMPONENT(CommonLevel);

}  // namespace game
