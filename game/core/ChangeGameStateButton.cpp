/*
 * Holds a click subscription between Show and Hide and passes the configured state to
 * GameStateManager on a click. A second Show adds no second handler, because a held subscription
 * blocks it.
 */
#include "game/core/ChangeGameStateButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/core/GameStateManager.h"

namespace game {

ENG_COMPONENT(ChangeGameStateButton);

void ChangeGameStateButton::Describe(eng::Fields& f) {
  f("_button", _button);
  f("_switchState", _switchState);
}

void ChangeGameStateButton::OnCreated() {
  if (!_button) _button = GetNode().GetComponent<eng::Button>();
}

void ChangeGameStateButton::SetContent(eng::Button* button, GameState switchState) {
  // Drops the subscription to the old button. Nothing here subscribes to the new one, so Show must
  // follow.
  Hide();
  _button = button;
  _switchState = switchState;
}

void ChangeGameStateButton::Show() {
  if (eng::Button* button = _button.Get(); button && !_clickSubscription)
    _clickSubscription = button->OnClick.Add([this] { OnClick(); });
}

void ChangeGameStateButton::Hide() { _clickSubscription.Reset(); }

void ChangeGameStateButton::OnClick() { GameStateManager::Instance().SetGameState(_switchState); }

}  // namespace game
