/*
 * Tracks whether the pointer holds the control down and turns that state into a tint. The pointer
 * handlers only change the flag; the target visual shows it once RefreshTint runs again.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFieldsInternal.h"

namespace eng {

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && GroupState::Of(GetNode()).interactable;
}

UiVisual* Selectable::TargetVisual() const {
  // A target that was set is used alone, even when it yields null; there is no fallback to this
  // node's visual.
  if (_target.WasSet()) return _target.Get();
  return GetNode().GetComponent<UiVisual>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (IsInteractable()) _pressed = true;
}
void Selectable::OnPointerUp(const PointerEvent&) { _pressed = false; }
void Selectable::OnDisabled() { _pressed = false; }

void Selectable::RefreshTint(bool groupsInteractable) {
  UiVisual* target = TargetVisual();
  if (!target) return;
  bool interactable = _interactable && groupsInteractable && Enabled();
  // Disabled outranks pressed, so a control that loses interactability mid-press looks disabled.
  target->SetTint(!interactable ? _colors.disabled : _pressed ? _colors.pressed : _colors.normal);
}

void TintColors::Describe(Fields& f) {
  f("normal", normal);
  f("pressed", pressed);
  f("disabled", disabled);
}

void Selectable::Describe(Fields& f) {
  f("_interactable", _interactable);
  f("_targetVisual", _target);
  f("_colors", _colors);
}

}  // namespace eng
