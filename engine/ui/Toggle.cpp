/*
 * Holds an on/off state and mirrors it on the check mark node. A click goes through SetIsOn, which
 * updates state and mark before raising the event, so listeners see both already changed.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiFieldsInternal.h"

namespace eng {

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  OnValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowCheckMark();
}

void Toggle::SetCheckMark(Node* node) {
  _checkMark = node;
  ShowCheckMark();
}

void Toggle::ShowCheckMark() {
  if (Node* mark = _checkMark.Get()) mark->SetActive(_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

// Describe writes the state without touching the mark, so enabling brings them in line.
void Toggle::OnEnabled() { ShowCheckMark(); }

ENG_COMPONENT(Toggle);

void Toggle::Describe(Fields& f) {
  Selectable::Describe(f);
  f("_isOn", _isOn);
  f("_checkMark", _checkMark);
}

}  // namespace eng
