#pragma once
// A pressable element: OnClick is raised when the pointer goes down and up on it while it
// is interactable (its own flag and every canvas group above).
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public PointerClickReceiver {
 public:
  Event<> OnClick;

  // As a click would, when interactable (for keyboard and tests).
  void Press();
  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace eng
