/*
 * Holds the value of a text field and keeps the text and placeholder nodes in step with it. Typed
 * and assigned text goes through Filtered, and the result, like that of a backspace, goes to
 * Change, which stores it, shows it and raises OnValueChanged if asked. Focus belongs to the UI
 * system: the field requests it or gives it up there, and _focused follows through OnFocusGained
 * and OnFocusLost. The editing calls do nothing while _focused is false.
 */
#include "engine/ui/InputField.h"

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFieldsInternal.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace eng {

void InputField::SetCharacterLimit(int limit) {
  if (limit < 0) {
    Log::Warning("InputField::SetCharacterLimit: negative limit on '" + GetNode().Path() + "'; no limit");
    limit = 0;
  }
  _characterLimit = limit;
  // A shorter limit cuts the current value.
  Change(Filtered("", _text), true);
}

void InputField::SetTextComponent(Text* text) {
  // Rich text goes off before Show writes the value, so markup in it is displayed as typed.
  _textComponent = text;
  if (text) text->SetRichTextEnabled(false);
  Show();
}

void InputField::SetPlaceholder(Text* placeholder) {
  _placeholder = placeholder;
  Show();
}

void InputField::SetText(std::string_view text) { Change(Filtered("", text), true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Change(Filtered("", text), false); }

// Takes `base` as it is and tests each added character against what has been accepted so far.
// Refused characters are skipped, but reaching the limit ends the loop. With IntegerNumber, a
// limit of 3 and base "12", adding "a45" skips 'a', takes '4' and stops, giving "124".
std::string InputField::Filtered(std::string base, std::string_view utf8) const {
  std::u32string current = DecodeUtf8(base);
  std::u32string added = DecodeUtf8(utf8);
  for (char32_t c : added) {
    if (_characterLimit > 0 && static_cast<int>(current.size()) >= _characterLimit) break;
    if (c == U'\n' || c == U'\r' || c < 0x20 || c == 0x7F) continue;  // single line, no controls
    bool ok = true;
    bool isDigit = c >= U'0' && c <= U'9';
    switch (_contentType) {
      case InputContent::Standard: break;
      case InputContent::IntegerNumber: ok = isDigit || (c == U'-' && current.empty()); break;
      case InputContent::DecimalNumber:
        ok = isDigit || (c == U'-' && current.empty()) ||
             (c == U'.' && current.find(U'.') == std::u32string::npos);
        break;
      case InputContent::Alphanumeric:
        ok = isDigit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        break;
    }
    if (ok) current.push_back(c);
  }
  return EncodeUtf8(current);
}

// An equal value raises no event but is still shown, which SetTextComponent's new target or an
// outside edit may need. The value is stored and shown before the event, so a handler calling
// GetText sees the new one.
void InputField::Change(std::string value, bool notify) {
  if (value == _text) {
    Show();
    return;
  }
  _text = std::move(value);
  Show();
  if (notify) OnValueChanged.Raise(_text);
}

void InputField::Show() {
  if (Text* text = _textComponent.Get()) text->SetText(_text);
  if (Text* placeholder = _placeholder.Get()) placeholder->GetNode().SetActive(_text.empty());
}

void InputField::Focus() {
  if (!IsInteractable()) return;
  GetScene().GetOrAddSystem<UiSystem>()->SetFocus(this);
}

void InputField::OnFocusGained() { _focused = true; }

void InputField::InsertText(std::string_view utf8) {
  if (!_focused) return;
  Change(Filtered(_text, utf8), true);
}

void InputField::Backspace() {
  if (!_focused || _text.empty()) return;
  Change(_text.substr(0, Utf8DropLast(_text)), true);
}

void InputField::Submit() {
  if (!_focused) return;
  // OnEndEdit is left to OnFocusLost; raising it here as well would report one edit twice.
  GetScene().GetOrAddSystem<UiSystem>()->SetFocus(nullptr);  // calls OnFocusLost
}

void InputField::OnFocusLost() {
  if (!_focused) return;
  // Cleared before the event, so a handler that calls Submit returns at once and OnEndEdit is
  // raised once per focus.
  _focused = false;
  OnEndEdit.Raise(_text);
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::OnDisabled() {
  Selectable::OnDisabled();
  // Ends the edit of a field disabled while focused. FindSystem is enough, as there is no need to
  // create a UI system just to drop the focus.
  if (_focused)
    if (auto* system = GetScene().FindSystem<UiSystem>()) system->SetFocus(nullptr);
}

ENG_COMPONENT(InputField);

void InputField::Describe(Fields& f) {
  Selectable::Describe(f);
  f("_text", _text);
  f("_characterLimit", _characterLimit);
  f("_contentType", _contentType);
  f("_textComponent", _textComponent);
  f("_placeholder", _placeholder);
  if (f.IsLoading() && _characterLimit < 0) {
    f.Error("_characterLimit must not be negative; no limit");
    _characterLimit = 0;
  }
}

}  // namespace eng
