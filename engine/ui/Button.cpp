#include "engine/ui/Button.h"

namespace eng {

void Button::Press() {
  if (IsInteractable()) OnClick.Raise();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace eng
