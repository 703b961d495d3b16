#pragma once
// The visual side of a two-state toggle: each element draws "on" or "off" its own way and
// keeps no state (the toggle asks its query and passes the answer on). A group passes the
// state to several elements, so one toggle can recolour an image, swap a text and grey a
// button at once.
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiTypes.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class SwitchableUiElementBase : public eng::Component {
 public:
  virtual void SwitchActivity(bool isActive) = 0;
};

// Bits: 1 the text's colour, 2 the text itself.
enum class SwitchTextType : int32_t { None = 0, Color = 1, Text = 2 };

class SwitchableUiTextElement : public SwitchableUiElementBase {
 public:
  void SwitchActivity(bool isActive) override;
  void Describe(eng::Fields& f) override;

  eng::Ref<eng::Text> _text;
  SwitchTextType _type = SwitchTextType::Text;
  eng::Color _enableColor{1, 1, 1, 1};
  eng::Color _disableColor{0.5f, 0.5f, 0.5f, 1};
  std::string _enableText, _disableText;  // text keys or literals
};

// Not a bit set: one way of switching a button.
enum class SwitchButtonType : int32_t { None = 0, Enabling = 1, Interactable = 2, Activity = 3 };

class SwitchableUiButtonElement : public SwitchableUiElementBase {
 public:
  void SwitchActivity(bool isActive) override;
  void Describe(eng::Fields& f) override;

  eng::Ref<eng::Button> _button;
  SwitchButtonType _switchType = SwitchButtonType::Interactable;
};

class SwitchableUiGroupElement : public SwitchableUiElementBase {
 public:
  void SwitchActivity(bool isActive) override;
  void Describe(eng::Fields& f) override { f("_switchableUiElements", _switchableUiElements); }

  std::vector<eng::Ref<SwitchableUiElementBase>> _switchableUiElements;  // in this order
};

}  // namespace game

template <>
struct eng::EnumNames<game::SwitchTextType> {
  static constexpr eng::EnumName<game::SwitchTextType> Items[] = {
      {"None", game::SwitchTextType::None}, {"Color", game::SwitchTextType::Color}, {"Text", game::SwitchTextType::Text}};
};

template <>
struct eng::EnumNames<game::SwitchButtonType> {
  static constexpr eng::EnumName<game::SwitchButtonType> Items[] = {{"None", game::SwitchButtonType::None},
                                                                    {"Enabling", game::SwitchButtonType::Enabling},
                                                                    {"Interactable", game::SwitchButtonType::Interactable},
                                                                    {"Activity", game::SwitchButtonType::Activity}};
};
