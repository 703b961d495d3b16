#pragma once
// A single-line text field. A click focuses it; while focused, typed text (from the UI
// system) is inserted at the end, backspace removes the last character, and submit (or a
// press elsewhere) ends editing. OnValueChanged follows every change of the value;
// OnEndEdit reports the value when editing ends. The shown text is a Text on another node
// with rich text switched off, so a typed '<' stays a '<'. Line breaks are never kept.
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Text;

enum class InputContent {
  Standard,
  IntegerNumber,  // digits, and a leading '-'
  DecimalNumber,  // digits, one '.', and a leading '-'
  Alphanumeric,   // ASCII letters and digits
};

class InputField : public Selectable, public PointerClickReceiver {
 public:
  const std::string& GetText() const { return _text; }
  // Filtered by the content type and the limit like typed text; raises OnValueChanged when
  // the value changes.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  // Characters (code points); 0 means no limit.
  int CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit);
  InputContent ContentType() const { return _contentType; }
  void SetContentType(InputContent type) { _contentType = type; }

  void SetTextComponent(Text* text);
  void SetPlaceholder(Text* placeholder);

  bool Focused() const { return _focused; }
  void Focus();

  // Editing (the UI system calls these for the focused field).
  void InsertText(std::string_view utf8);
  void Backspace();
  void Submit();
  // Told by the UI system as the focus arrives and goes.
  void OnFocusGained();
  void OnFocusLost();

  Event<const std::string&> OnValueChanged;
  Event<const std::string&> OnEndEdit;

  void Describe(Fields& f) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisabled() override;

 private:
  // The value with `utf8` appended, as far as the content type and the limit allow.
  std::string Filtered(std::string base, std::string_view utf8) const;
  void Change(std::string value, bool notify);
  void Show();

  std::string _text;
  int _characterLimit = 0;
  InputContent _contentType = InputContent::Standard;
  Ref<Text> _textComponent;
  Ref<Text> _placeholder;
  bool _focused = false;
};

}  // namespace eng
