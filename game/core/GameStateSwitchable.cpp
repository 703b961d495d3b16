/*
 * The controller collects its elements once in Create, then listens to the state machine only
 * between Show and Hide. Elements added below it after Create are not switched until Create runs
 * again.
 */
#include "game/core/GameStateSwitchable.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "game/core/GameStateManager.h"

namespace game {

ENG_COMPONENT(GameStateSwitchableUiElement);
ENG_COMPONENT(GameStateSwitchableController);

void GameStateSwitchableUiElement::ApplyNewState(GameState state) {
  // An element with an empty list is hidden in every state.
  bool active = std::find(_activeStates.begin(), _activeStates.end(), state) != _activeStates.end();
  GetNode().SetActive(active);
}

void GameStateSwitchableController::Create() {
  // Descendants only, inactive ones included: an element hidden now may be shown later.
  std::vector<GameStateSwitchableUiElement*> found;
  for (size_t i = 0; i < GetNode().ChildCount(); ++i) GetNode().Child(i)->GetComponentsInChildren(found, true);
  _switchableUiElements.assign(found.begin(), found.end());
}

void GameStateSwitchableController::Show() {
  // A second Show without a Hide keeps the existing subscription.
  if (_subscription) return;
  auto& manager = GameStateManager::Instance();
  _subscription = manager.OnGameStateChanged.Add([this](GameState state) { ApplyState(state); });
  // The event reports only changes, so the present state is applied by hand; otherwise the
  // elements would keep their old look until the next change.
  ApplyState(manager.GetGameState());
}

void GameStateSwitchableController::Hide() { _subscription.Reset(); }

void GameStateSwitchableController::ApplyState(GameState state) {
  for (auto& element : _switchableUiElements)
    if (element) element->ApplyNewState(state);
}

}  // namespace game
