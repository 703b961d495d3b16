/*
 * Applies an on or off state to a text, a button or a list of further elements. The caller hands
 * the state to SwitchActivity, which acts at once through a reference that may be empty, in which
 * case nothing happens. The state is not stored here, so the caller has to call again whenever it
 * changes.
 */
#include "game/ui/UiWidgetsSwitchable.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UiTexts.h"

namespace game {

void SwitchableUiTextElement::Describe(eng::Fields& f) {
  f("_text", _text);
  f("_type", _type);
  f("_enableColor", _enableColor);
  f("_disableColor", _disableColor);
  f("_enableText", _enableText);
  f("_disableText", _disableText);
}

void SwitchableUiTextElement::SwitchActivity(bool isActive) {
  eng::Text* text = _text.Get();
  if (!text) return;
  // Each bit is tested by itself, so a value of 3 both recolours the text and swaps it.
  auto bits = static_cast<int32_t>(_type);
  if (bits & static_cast<int32_t>(SwitchTextType::Color)) text->SetColor(isActive ? _enableColor : _disableColor);
  if (bits & static_cast<int32_t>(SwitchTextType::Text)) text->SetText(UiTexts::Get(isActive ? _enableText : _disableText));
}

void SwitchableUiButtonElement::Describe(eng::Fields& f) {
  f("_button", _button);
  f("_switchType", _switchType);
}

void SwitchableUiButtonElement::SwitchActivity(bool isActive) {
  eng::Button* button = _button.Get();
  if (!button) return;
  switch (_switchType) {
    case SwitchButtonType::Enabling: button->SetEnabled(isActive); break;
    case SwitchButtonType::Interactable: button->SetInteractable(isActive); break;
    case SwitchButtonType::Activity: button->GetNode().SetActive(isActive); break;
    case SwitchButtonType::None: break;
  }
}

// A group listed among its own elements would recurse without end, hence the check against this.
// Empty references are skipped.
void SwitchableUiGroupElement::SwitchActivity(bool isActive) {
  for (const auto& element : _switchableUiElements)
    if (SwitchableUiElementBase* e = element.Get(); e && e != this) e->SwitchActivity(isActive);
}

ENG_COMPONENT(SwitchableUiTextElement);
ENG_COMPONENT(SwitchableUiButtonElement);
ENG_COMPONENT(SwitchableUiGroupElement);

}  // namespace game
