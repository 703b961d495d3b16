/*
 * Builds a panel of tuning controls and connects them to actions. A feature object holds the label
 * and the callback; a cloned control holds the widgets and gives its value as text. When a control
 * raises OnApplied, its feature's OnValueApplied reads Value(), turns the text into the feature's
 * type and runs the callback. MarketingManager owns the features and swaps the floating button
 * with the panel. Toggles apply themselves when they change or are written, while number fields
 * and drop-downs wait for their apply button.
 */
#include "game/meta/tuning/TuningMenu.h"

#include <charconv>

#include "engine/content/Clone.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/levels/LevelsManager.h"
#include "game/levels/LocationsSettings.h"
#include "game/services/AdvertisementManager.h"
#include "game/ui/ScreensManager.h"

namespace game {
namespace {

constexpr const char* CantParse = "Can't parse value";

// Holds the flag that SetForced writes and IsEnabled reads in NDEBUG builds; it starts false, so
// such a build has no menu until asked.
bool& Forced() {
  static bool forced = false;
  return forced;
}

}  // namespace

// Binds the feature to a control, or unbinds it when given null. The old subscription is dropped
// first, so a feature that changes controls no longer reacts to the former one. Overrides call
// this before they write a value, so an OnApplied raised by that write is already heard.
void ElementBase::SetUiElement(UiElementBase* element) {
  _uiElementBase = element;
  _applied.Reset();
  if (!element) return;
  element->SetLabel(Label);
  _applied = element->OnApplied.Add([this] { OnValueApplied(); });
}

void ToggleElement::SetUiElement(UiElementBase* element) {
  ElementBase::SetUiElement(element);
  // Writing the default applies it: the action runs once with it.
  if (element) element->SetValue(_defaultValue ? "True" : "False");
}

// The text must be exactly "True" or "False", the two words ToggleUiElement::Value gives. Anything
// else, or a feature with no control, is logged and the action still runs, with false.
void ToggleElement::OnValueApplied() {
  const std::string value = _uiElementBase ? _uiElementBase->Value() : "";
  bool parsed = false;
  if (value == "True") parsed = true;
  else if (value != "False") eng::Log::Error(CantParse);
  if (_applyCallback) _applyCallback(parsed);
}

// Unlike a toggle, writing the default here does not run the action, because
// FieldUiElement::SetValue raises nothing.
void IntFieldElement::SetUiElement(UiElementBase* element) {
  ElementBase::SetUiElement(element);
  if (element) element->SetValue(std::to_string(_defaultValue));
}

// Reading into 64 bits lets the bounds check judge numbers too big for int32_t: 3000000000 parses
// and then fails against _max, while a number beyond 64 bits comes back as an error. For "12abc"
// reading stops at the a, short of the end, so the text is refused. Both bounds are inclusive and
// keep the final cast in range.
std::optional<int32_t> IntFieldElement::Parse(const std::string& text) const {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  if (value < _min || value > _max) return std::nullopt;
  return static_cast<int32_t>(value);
}

void IntFieldElement::OnValueApplied() {
  std::optional<int32_t> value = Parse(_uiElementBase ? _uiElementBase->Value() : "");
  if (!value) eng::Log::Error(CantParse);
  // A text that fails to parse reaches the action as 0, which for "Add money" is an amount of
  // nothing.
  if (_applyCallback) _applyCallback(value.value_or(0));
}

// Fills the drop-down without running the action: there is no default, and
// EnumUiElement::SetValues raises no OnApplied.
void EnumElement::SetUiElement(UiElementBase* element) {
  ElementBase::SetUiElement(element);
  if (element) element->SetValues(_values);
}

void EnumElement::OnValueApplied() {
  if (_applyCallback && _uiElementBase) _applyCallback(_uiElementBase->Value());
}

void UiElementBase::Describe(eng::Fields& f) {
  f("_label", _label);
  f("_applyButton", _applyButton);
}

// A control without an apply button gets no subscription here; it then applies only if its own
// class raises OnApplied, as the toggle does.
void UiElementBase::OnCreated() {
  if (eng::Button* apply = _applyButton.Get()) _apply = apply->OnClick.Add([this] { OnApplied.Raise(); });
}

void UiElementBase::SetLabel(const std::string& label) {
  if (eng::Text* text = _label.Get()) text->SetText(label);
}

void ToggleUiElement::Describe(eng::Fields& f) {
  UiElementBase::Describe(f);
  f("_toggle", _toggle);
}

void ToggleUiElement::OnCreated() {
  UiElementBase::OnCreated();
  if (eng::Toggle* toggle = _toggle.Get()) _changed = toggle->OnValueChanged.Add([this](bool) { OnApplied.Raise(); });
}

std::string ToggleUiElement::Value() const { return _toggle && _toggle->IsOn() ? "True" : "False"; }

// The toggle is set silently because its change event would raise OnApplied through _changed and
// run the action a second time. The explicit raise runs it even when the toggle already had that
// state.
void ToggleUiElement::SetValue(const std::string& value) {
  if (eng::Toggle* toggle = _toggle.Get()) toggle->SetIsOnWithoutNotify(value == "True");
  OnApplied.Raise();
}

void FieldUiElement::Describe(eng::Fields& f) {
  UiElementBase::Describe(f);
  f("_text", _text);
}

std::string FieldUiElement::Value() const { return _text ? _text->GetText() : std::string(); }

void FieldUiElement::SetValue(const std::string& value) {
  if (eng::InputField* field = _text.Get()) field->SetTextWithoutNotify(value);
}

void EnumUiElement::Describe(eng::Fields& f) {
  UiElementBase::Describe(f);
  f("_dropdown", _dropdown);
}

std::string EnumUiElement::Value() const { return _dropdown ? _dropdown->SelectedText() : std::string(); }

void EnumUiElement::SetValues(const std::vector<std::string>& values) {
  if (eng::DropDown* dropdown = _dropdown.Get()) dropdown->SetOptions(values);
}

void MarketingMenuElement::Describe(eng::Fields& f) {
  f("_canvasGroup", _canvasGroup);
  f("_button", _button);
}

void MarketingMenuElement::OnCreated() {
  if (eng::Button* button = _button.Get()) _click = button->OnClick.Add([this] { OnClicked.Raise(); });
}

// The button is off during a drag, so moving it does not also open the panel; OnDragEnd turns it
// on again.
void MarketingMenuElement::OnDragBegin(const eng::PointerEvent&) {
  if (eng::Button* button = _button.Get()) button->SetInteractable(false);
}

// Converting both end points and subtracting cancels the canvas origin and leaves the scale: at
// half a canvas unit per pixel, a 10 pixel move shifts the button by 5.
void MarketingMenuElement::OnDrag(const eng::PointerEvent& e) {
  auto* rect = GetNode().GetComponent<eng::RectTransform>();
  eng::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
  if (!canvas) return;
  // The pointer's movement in canvas units: the button follows the finger.
  const glm::vec2 delta = canvas->ScreenToCanvas(e.position) - canvas->ScreenToCanvas(e.position - e.delta);
  rect->SetAnchoredPosition(rect->AnchoredPosition() + delta);
}

void MarketingMenuElement::OnDragEnd(const eng::PointerEvent&) {
  if (eng::Button* button = _button.Get()) button->SetInteractable(true);
}

// Changes the alpha only; ShowPanel is what switches the whole node on and off.
void MarketingMenuElement::SwitchVisibility(bool isVisible) {
  if (eng::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(isVisible ? 1.0f : 0.0f);
}

void UiElementInfo::Describe(eng::Fields& f) {
  f("Type", Type);
  f("UiElement", UiElement);
}

bool MarketingManager::IsEnabled() {
#ifdef NDEBUG
  return Forced();
#else
  return true;
#endif
}

void MarketingManager::SetForced(bool on) { Forced() = on; }

void MarketingManager::Describe(eng::Fields& f) {
  f("_marketingSettingsElement", _marketingSettingsElement);
  f("_elementsRoot", _elementsRoot);
  f("_closeButton", _closeButton);
  f("_marketingMenuElement", _marketingMenuElement);
  f("_uiElementInfos", _uiElementInfos);
}

// Templates are switched off first, so only the copies AddElement activates can appear. The
// features come last, since building the toggles already runs their actions with the defaults.
void MarketingManager::Initialize() {
  for (UiElementInfo& info : _uiElementInfos)
    if (eng::Node* templ = info.UiElement.Get()) templ->SetActive(false);
  ShowPanel(false);
  if (MarketingMenuElement* menu = _marketingMenuElement.Get())
    _subscriptions.push_back(menu->OnClicked.Add([this] { ShowPanel(true); }));
  if (eng::Button* close = _closeButton.Get()) _subscriptions.push_back(close->OnClick.Add([this] { ShowPanel(false); }));
  BuildStandardFeatures();
}

// The handlers capture this, so they must be gone before the manager is. Clearing the elements
// also drops their subscriptions to the controls.
void MarketingManager::OnDestroyed() {
  _subscriptions.clear();
  _elements.clear();
}

bool MarketingManager::IsPanelShown() const { return _marketingSettingsElement && _marketingSettingsElement->ActiveSelf(); }

// The panel and the floating button are opposites: showing one hides the other.
void MarketingManager::ShowPanel(bool show) {
  if (eng::Node* panel = _marketingSettingsElement.Get()) panel->SetActive(show);
  if (MarketingMenuElement* menu = _marketingMenuElement.Get()) menu->GetNode().SetActive(!show);
}

// Takes ownership of the feature. If several templates share its type, the last one wins. Without
// a template the feature is still kept, so Element finds it by label while Control returns null.
void MarketingManager::AddElement(std::unique_ptr<ElementBase> element) {
  eng::Node* templ = nullptr;
  for (UiElementInfo& info : _uiElementInfos)
    if (info.Type == element->Type()) templ = info.UiElement.Get();
  if (templ && _elementsRoot) {
    eng::Node* copy = eng::Clone(*templ, _elementsRoot.Get());
    copy->SetActive(true);
    element->SetUiElement(copy->GetComponent<UiElementBase>());
  } else {
    eng::Log::Error("MarketingManager: no control template for '" + element->Label + "'");
  }
  _elements.push_back(std::move(element));
}

// With duplicate labels the one added first is returned; the pointer stays owned by the manager.
ElementBase* MarketingManager::Element(const std::string& label) const {
  for (const auto& e : _elements)
    if (e->Label == label) return e.get();
  return nullptr;
}

UiElementBase* MarketingManager::Control(const std::string& label) const {
  ElementBase* element = Element(label);
  return element ? element->GetUiElement() : nullptr;
}

std::vector<std::string> MarketingManager::ChoosableLevels() {
  std::vector<std::string> names;
  LocationsSettings* settings = LevelsManager::Instance().GetLocationsSettings();
  if (!settings) return names;
  for (LocationInfo& location : settings->LocationInfos())
    for (LevelInfo& level : location.LocationLevels) {
      const std::string name = level.TemplateName();
      // Starts as null for each level, so a location found for an earlier name cannot count for
      // this one.
      LocationInfo* found = nullptr;
      // Only what the look-up finds again can be created from the list.
      if (!name.empty() && settings->LevelInfoByName(name, &found) && found) names.push_back(name);
    }
  return names;
}

void MarketingManager::BuildStandardFeatures() {
  eng::Ref<MarketingManager> self(this);
  AddElement(std::make_unique<ToggleElement>("Menu button visibility", true, [self](bool on) {
    if (self && self->_marketingMenuElement) self->_marketingMenuElement->SwitchVisibility(on);
  }));
  AddElement(std::make_unique<ToggleElement>("Ui visibility", true, [](bool on) {
    ScreensManager& screens = ScreensManager::Instance();
    if (eng::CanvasGroup* group = screens.MainCanvasGroup()) {
      group->SetAlpha(on ? 1.0f : 0.0f);
      return;
    }
    // Without one group over all screens, each screen's own group.
    for (const auto& screen : screens.ExistedScreens())
      if (screen)
        if (auto* group = screen->GetNode().GetComponent<eng::CanvasGroup>()) group->SetAlpha(on ? 1.0f : 0.0f);
  }));
  // The arguments after the action are the bounds: 1000000 is accepted and 1000001 refused.
  AddElement(std::make_unique<IntFieldElement>(
      "Add money", 0, [](int32_t amount) { MainMoneyHandler::Instance().AddResource(amount); }, 0, 1000000));
  // The default is the current ad state, so the action that runs on building writes the same value
  // back.
  AddElement(std::make_unique<ToggleElement>("Ads disabling (FALSE = ENABLED)", AdvertisementManager::Instance().IsAdsDisabled(),
                                             [](bool off) { AdvertisementManager::Instance().SetIsAdsDisabled(off); }));
  // The names are listed once, while the menu is built; applying looks the name up again, because
  // CreateLevel needs both the level and its location.
  AddElement(std::make_unique<EnumElement>("Choose level", ChoosableLevels(), [](std::string name) {
    LocationsSettings* settings = LevelsManager::Instance().GetLocationsSettings();
    LocationInfo* location = nullptr;
    LevelInfo* level = settings ? settings->LevelInfoByName(name, &location) : nullptr;
    if (level && location) LevelsManager::Instance().CreateLevel(level, location);
    else eng::Log::Error("Choose level: no level '" + name + "'");
  }));
}

ENG_COMPONENT(ToggleUiElement);
ENG_COMPONENT(FieldUiElement);
ENG_COMPONENT(EnumUiElement);
ENG_COMPONENT(MarketingMenuElement);
ENG_COMPONENT(MarketingManager);

}  // namespace game
