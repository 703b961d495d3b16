/*
 * Moves a level through its states and tells listeners about each change. It also keeps one shared
 * reference to the level being played, which Initialize sets and Dispose clears. The owner is
 * expected to call Initialize, StartLevel, FinishLevel and Dispose in that order, though only a
 * repeated finish is refused here.
 */
#include "game/levels/common/CommonLevel.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"

namespace game {

namespace {

eng::Ref<CommonLevel>& CurrentLevel() {
  static eng::Ref<CommonLevel> level;
  return level;
}

}  // namespace

CommonLevel* CommonLevel::Current() { return CurrentLevel().Get(); }

void CommonLevel::Describe(eng::Fields& f) {
  f("_levelType", _levelType);
  f("_tutorialType", _tutorialType);
  f("_levelImplementation", _levelImplementation);
}

void CommonLevel::SetState(CommonLevelState state) {
  // Stored before the event, so a listener that asks State() gets the new value.
  _currentState = state;
  OnLevelStateChanged.Raise(state);
}

void CommonLevel::Initialize() {
  // The level-specific set-up runs first, so it is done by the time listeners hear Initialized.
  if (CommonLevelImplementation* implementation = _levelImplementation.Get()) implementation->Initialize();
  CurrentLevel() = this;
  SetState(CommonLevelState::Initialized);
}

void CommonLevel::Dispose() {
  if (CommonLevelImplementation* implementation = _levelImplementation.Get()) implementation->Dispose();
  // A newer level may already have been initialised, and its reference must survive the disposal
  // of this one.
  if (CurrentLevel().Get() == this) CurrentLevel().Reset();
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
  // Raised before the state changes, so these listeners still read the earlier state; those of
  // OnLevelStateChanged hear Finished afterwards.
  OnLevelFinished.Raise(*_finishInfo);
  SetState(CommonLevelState::Finished);
}

WorldObjectConnector* CommonLevel::GetWorldObjectConnector(std::string_view) const { return nullptr; }

ENG_COMPONENT(CommonLevelImplementation);
ENG_COMPONENT(DummyLevelImplementation);
ENG_COMPONENT(CommonLevel);

}  // namespace game
