/*
 * Chooses a tint for a target visual from the interactable and pressed state, and swaps an image's
 * sprite while it is held. Pointer events only record _pressed; RefreshTint turns it into a look,
 * so a press shows at the next refresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/UiFieldsInternal.h"

namespace eng {

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && GroupState::Of(GetNode()).interactable;
}

UiVisual* Selectable::TargetVisual() const {
  // A reference that was set is answered as it is, even when it yields null; only one never set
  // falls back to this node.
  if (_target.WasSet()) return _target.Get();
  return GetNode().GetComponent<UiVisual>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (IsInteractable()) _pressed = true;
}
// Clears without asking IsInteractable, so a control switched off while held does not stay
// pressed.
void Selectable::OnPointerUp(const PointerEvent&) { _pressed = false; }
void Selectable::OnDisabled() {
  _pressed = false;
  // The system stops refreshing us; do not leave the image stuck in its pressed look.
  if (auto* image = dynamic_cast<Image*>(TargetVisual()); image && _pressedSprite && image->OverrideSprite() == _pressedSprite)
    image->SetOverrideSprite(nullptr);
}

void Selectable::RefreshTint(bool groupsInteractable) {
  UiVisual* target = TargetVisual();
  if (!target) return;
  bool interactable = _interactable && groupsInteractable && Enabled();
  target->SetTint(!interactable ? _colors.disabled : _pressed ? _colors.pressed : _colors.normal);
  // Without a pressed sprite, an override set elsewhere on the image is left alone.
  if (!_pressedSprite) return;
  if (auto* image = dynamic_cast<Image*>(target)) image->SetOverrideSprite(interactable && _pressed ? _pressedSprite : nullptr);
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
  f("_pressedSprite", _pressedSpritePath);
  if (!f.IsLoading()) return;
  // A reload whose path is now empty must not keep the earlier sprite.
  _pressedSprite.reset();
  if (!_pressedSpritePath.empty()) {
    std::string error;
    _pressedSprite = LoadContentSprite(_pressedSpritePath, glm::vec4(0.0f), error);
    if (!_pressedSprite) f.Error("_pressedSprite: " + error + "; pressing only tints");
  }
}

}  // namespace eng
