#pragma once
// What buttons, toggles, input fields and drop-downs share: an interactable flag (ANDed
// with the canvas groups above), and a colour tint on a target visual for the normal,
// pressed and disabled looks, plus an optional pressed sprite that an image target shows
// while held (a button whose lip flattens). The UI system refreshes both as it draws.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/UiVisual.h"

namespace eng {

struct Sprite;

struct TintColors {
  Color normal;  // white
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  void Describe(Fields& f);
};

class Selectable : public Component, public PointerDownReceiver, public PointerUpReceiver {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  // Interactable here and in every canvas group above, and active and enabled.
  bool IsInteractable() const;

  // The visual that shows the tint (by default the visual on this node).
  UiVisual* TargetVisual() const;
  void SetTargetVisual(UiVisual* visual) { _target = visual; }
  TintColors& Colors() { return _colors; }
  bool Pressed() const { return _pressed; }
  // Shown by an image target while pressed; empty: the tint alone.
  void SetPressedSprite(std::shared_ptr<Sprite> sprite) { _pressedSprite = std::move(sprite); }
  const std::shared_ptr<Sprite>& PressedSprite() const { return _pressedSprite; }

  void Describe(Fields& f) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisabled() override;

  // Puts the tint for the current state on the target (the UI system calls this).
  void RefreshTint(bool groupsInteractable);

 private:
  Ref<UiVisual> _target;
  TintColors _colors;
  std::string _pressedSpritePath;  // content's "_pressedSprite"
  std::shared_ptr<Sprite> _pressedSprite;
  bool _interactable = true;
  bool _pressed = false;
};

}  // namespace eng
