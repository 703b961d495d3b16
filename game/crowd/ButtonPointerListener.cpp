/*
 * Turns pointer presses on one element into two bus messages. `_isPressed` links the handlers: a
 * down sets it, and whichever comes first, the up or the switch-off, clears it and sends the up
 * key, so the other finds nothing left to end.
 */
#include "game/crowd/ButtonPointerListener.h"

#include "engine/content/Fields.h"
#include "game/core/EventsManager.h"

namespace game {

void ButtonPointerListener::Describe(eng::Fields& f) {
  f("_downKey", _downKey);
  f("_upKey", _upKey);
}

void ButtonPointerListener::SetKeys(std::string downKey, std::string upKey) {
  _downKey = std::move(downKey);
  _upKey = std::move(upKey);
}

void ButtonPointerListener::OnPointerDown(const eng::PointerEvent&) {
  if (!IsActiveAndEnabled()) return;
  _isPressed = true;
  EventsManager::Instance().Send(_downKey);
}

void ButtonPointerListener::OnPointerUp(const eng::PointerEvent&) {
  if (!_isPressed) return;  // the press ended already when the element was switched off
  _isPressed = false;
  EventsManager::Instance().Send(_upKey);
}

void ButtonPointerListener::OnDisabled() {
  if (!_isPressed) return;
  _isPressed = false;
  // Without a bus the press still ends here, just unannounced.
  if (auto* bus = EventsManager::TryGetInstance()) bus->Send(_upKey);
}

ENG_COMPONENT(ButtonPointerListener);

}  // namespace game
