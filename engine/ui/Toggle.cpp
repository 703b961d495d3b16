#include "engine/ui/Toggle.h"

#include "engine/scene/Node.h"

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

void Toggle::OnEnabled() { ShowCheckMark(); }

}  // namespace eng
