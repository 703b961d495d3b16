#pragma once
// The tuning menu for preparing recordings and tests: a floating button that can be dragged
// anywhere opens a panel of feature controls (toggles, number fields, a drop-down), each
// with a label and an action. The standard set hides the floating button or the whole
// interface, adds main money, switches advertisements off, and jumps to any level. Controls
// are cloned from templates by feature type. Present in development builds, and in release
// builds with --tuning.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/PointerReceivers.h"
#include "game/core/SingletonComponent.h"

namespace eng {
class Button;
class CanvasGroup;
class DropDown;
class InputField;
class Node;
class Text;
class Toggle;
}  // namespace eng

namespace game {

enum class FeatureType : int32_t { None = 0, Toggle = 1, IntField = 2, FloatField = 3, StringField = 4, Enum = 5 };

class UiElementBase;

// One feature of the menu: a label, a control, and what applying a value does.
class ElementBase {
 public:
  explicit ElementBase(std::string label) : Label(std::move(label)) {}
  virtual ~ElementBase() = default;
  virtual FeatureType Type() const = 0;
  UiElementBase* GetUiElement() const { return _uiElementBase; }
  virtual void SetUiElement(UiElementBase* element);
  virtual void OnValueApplied() = 0;

  std::string Label;

 protected:
  UiElementBase* _uiElementBase = nullptr;
  eng::Subscription _applied;
};

class ToggleElement : public ElementBase {
 public:
  ToggleElement(std::string label, bool defaultValue, std::function<void(bool)> apply)
      : ElementBase(std::move(label)), _defaultValue(defaultValue), _applyCallback(std::move(apply)) {}
  FeatureType Type() const override { return FeatureType::Toggle; }
  void SetUiElement(UiElementBase* element) override;
  void OnValueApplied() override;

 private:
  bool _defaultValue;
  std::function<void(bool)> _applyCallback;
};

class IntFieldElement : public ElementBase {
 public:
  IntFieldElement(std::string label, int32_t defaultValue, std::function<void(int32_t)> apply, int32_t min, int32_t max)
      : ElementBase(std::move(label)), _defaultValue(defaultValue), _applyCallback(std::move(apply)), _min(min), _max(max) {}
  FeatureType Type() const override { return FeatureType::IntField; }
  void SetUiElement(UiElementBase* element) override;
  void OnValueApplied() override;
  // The whole text as a number within the bounds; nothing for anything else ("12abc", "").
  std::optional<int32_t> Parse(const std::string& text) const;

 private:
  int32_t _defaultValue;
  std::function<void(int32_t)> _applyCallback;
  int32_t _min, _max;
};

class EnumElement : public ElementBase {
 public:
  EnumElement(std::string label, std::vector<std::string> values, std::function<void(std::string)> apply)
      : ElementBase(std::move(label)), _values(std::move(values)), _applyCallback(std::move(apply)) {}
  FeatureType Type() const override { return FeatureType::Enum; }
  void SetUiElement(UiElementBase* element) override;
  void OnValueApplied() override;
  const std::vector<std::string>& Values() const { return _values; }

 private:
  std::vector<std::string> _values;
  std::function<void(std::string)> _applyCallback;
};

// A control that shows a feature: a label, an optional apply button, and its value as text.
class UiElementBase : public eng::Component {
 public:
  eng::Event<> OnApplied;

  void Describe(eng::Fields& f) override;
  void OnCreated() override;
  virtual std::string Value() const = 0;
  virtual void SetValue(const std::string& value) = 0;
  virtual void SetValues(const std::vector<std::string>&) {}
  void SetLabel(const std::string& label);

  eng::Ref<eng::Text> _label;
  eng::Ref<eng::Button> _applyButton;

 private:
  eng::Subscription _apply;
};

class ToggleUiElement : public UiElementBase {
 public:
  void Describe(eng::Fields& f) override;
  void OnCreated() override;
  std::string Value() const override;
  void SetValue(const std::string& value) override;

  eng::Ref<eng::Toggle> _toggle;

 private:
  eng::Subscription _changed;
};

class FieldUiElement : public UiElementBase {
 public:
  void Describe(eng::Fields& f) override;
  std::string Value() const override;
  void SetValue(const std::string& value) override;

  eng::Ref<eng::InputField> _text;
};

class EnumUiElement : public UiElementBase {
 public:
  void Describe(eng::Fields& f) override;
  std::string Value() const override;
  void SetValue(const std::string&) override {}
  void SetValues(const std::vector<std::string>& values) override;

  eng::Ref<eng::DropDown> _dropdown;
};

// The floating button: a click opens the panel; a drag moves it (not clickable meanwhile).
class MarketingMenuElement : public eng::Component, public eng::DragReceiver {
 public:
  eng::Event<> OnClicked;

  void Describe(eng::Fields& f) override;
  void OnCreated() override;
  void OnDragBegin(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnDragEnd(const eng::PointerEvent& e) override;
  // Alpha 1 or 0; it stays clickable either way.
  void SwitchVisibility(bool isVisible);

  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::Ref<eng::Button> _button;

 private:
  eng::Subscription _click;
};

struct UiElementInfo {
  FeatureType Type = FeatureType::None;
  eng::Ref<eng::Node> UiElement;  // the control template (inactive)
  void Describe(eng::Fields& f);
};

class MarketingManager : public SingletonComponent<MarketingManager> {
 public:
  // Whether the build carries the menu: on in development builds, or asked for.
  static bool IsEnabled();
  static void SetForced(bool on);

  void Describe(eng::Fields& f) override;
  void Initialize() override;
  void OnDestroyed() override;

  void AddElement(std::unique_ptr<ElementBase> element);
  ElementBase* Element(const std::string& label) const;
  UiElementBase* Control(const std::string& label) const;
  bool IsPanelShown() const;
  void ShowPanel(bool show);
  // The level names "Choose level" offers: those the level look-up can find, in order.
  static std::vector<std::string> ChoosableLevels();

  eng::Ref<eng::Node> _marketingSettingsElement, _elementsRoot;
  eng::Ref<eng::Button> _closeButton;
  eng::Ref<MarketingMenuElement> _marketingMenuElement;
  std::vector<UiElementInfo> _uiElementInfos;

 private:
  void BuildStandardFeatures();
  std::vector<std::unique_ptr<ElementBase>> _elements;
  std::vector<eng::Subscription> _subscriptions;
};

}  // namespace game
