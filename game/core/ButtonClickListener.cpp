/*
 * Sends a bus key for button clicks through a single subscription. Enabling and disabling the
 * component take and drop it, and changing the button goes through the same two steps.
 */
#include "game/core/ButtonClickListener.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/core/EventsManager.h"

namespace game {

ENG_COMPONENT(ButtonClickListener);

void ButtonClickListener::Describe(eng::Fields& f) {
  f("_key", _key);
  f("_button", _button);
}

void ButtonClickListener::OnCreated() {
  if (!_button) _button = GetNode().GetComponent<eng::Button>();
}

void ButtonClickListener::OnEnabled() { Listen(); }
void ButtonClickListener::OnDisabled() { StopListening(); }

void ButtonClickListener::SetButton(eng::Button* button) {
  // The old subscription has to go first: Listen does nothing while one is held, so clicks would
  // still come from the old button.
  StopListening();
  _button = button;
  if (IsActiveAndEnabled()) Listen();
}

void ButtonClickListener::OnButtonClicked() { EventsManager::Instance().Send(_key); }

void ButtonClickListener::Listen() {
  if (eng::Button* button = _button.Get(); button && !_clickSubscription)
    _clickSubscription = button->OnClick.Add([this] { OnButtonClicked(); });
}

void ButtonClickListener::StopListening() { _clickSubscription.Reset(); }

}  // namespace game
