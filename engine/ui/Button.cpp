/*
 * Raises OnClick for pointer clicks and direct Press() calls alike, both gated by
 * IsInteractable().
 */
#include "engine/ui/Button.h"

#include "engine/content/Fields.h"

namespace eng {

void Button::Press() {
  if (IsInteractable()) OnClick.Raise();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

ENG_COMPONENT(Button);

}  // namespace eng
