#pragma once
// An on/off switch: a click flips it; OnValueChanged tells the new state. The check mark
// node (optional) is shown while on.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Node;

class Toggle : public Selectable, public PointerClickReceiver {
 public:
  bool IsOn() const { return _isOn; }
  // Raises OnValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void SetCheckMark(Node* node);

  Event<bool> OnValueChanged;

  void Describe(Fields& f) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnEnabled() override;

 private:
  void ShowCheckMark();
  Ref<Node> _checkMark;
  bool _isOn = false;
};

}  // namespace eng
