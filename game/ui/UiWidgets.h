#pragma once
// Small interface pieces the screens are built from, each a screen component that follows
// its screen's show and hide:
// - UiTextKey: sets its node's Text from a text key (UiTexts) when the screen is created;
// - SwitchableUiImage (and SwitchableUiButton, which also sets a label): a two-state toggle
//   that never stores a state of its own: it draws what its query answers through a
//   switchable element (UiWidgetsSwitchable.h), and redraws after every click;
// - DelayedShowUiElement: fades a canvas group in after a delay (real time), taking input
//   only once visible;
// - UiLevelNumber: "LEVEL 3" from the completed levels count;
// - DynamicScaleComponent: a button that shrinks while pressed and springs back;
// - ButtonBase, SoundButton, HapticButton: a click that also plays a sound or a haptic tap;
// - SafeAreaController: keeps its rectangle inside the device's safe area (notches).
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/UiTypes.h"
#include "game/core/DelayManager.h"
#include "game/services/HapticSettings.h"
#include "game/ui/ScreenTypes.h"
#include "game/ui/UiWidgetsSwitchable.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class UiTextKey : public eng::Component, public IScreenComponent {
 public:
  void Create() override;
  // A label under a part of the screen that starts hidden is not among the screen's parts
  // when it is created: it takes its text the first time it is shown instead.
  void OnEnabled() override;
  void Initialize(const ScreenShowData&) override {}
  void Show() override {}
  void Hide() override {}
  void Describe(eng::Fields& f) override { f("_key", _key); }

  std::string _key;  // a UiTexts key, "menu.start"

 private:
  bool _applied = false;
};

enum class SwitchType : int32_t { None = 0, Color = 1, Sprite = 2 };

// The look of a toggle's two states on one image.
class SwitchableUiImageElement : public SwitchableUiElementBase {
 public:
  void SwitchActivity(bool isActive) override;
  void SetupCustomSprites(std::string enableSprite, std::string disableSprite);
  void Describe(eng::Fields& f) override;

  eng::Ref<eng::Image> _image;
  SwitchType _type = SwitchType::Color;  // bit 1 colour, bit 2 sprite
  eng::Color _enableColor{1, 1, 1, 1};
  eng::Color _disableColor{0.5f, 0.5f, 0.5f, 1};
  std::string _enableSprite, _disableSprite;  // sprite paths
  // A text that reads the state ("ON" / "OFF"); optional.
  eng::Ref<eng::Text> _stateText;
  std::string _enableText = "ON", _disableText = "OFF";
};

class SwitchableUiImage : public eng::Component, public IScreenComponent {
 public:
  void Initialize(std::function<void()> clickCallback, std::function<bool()> activeDelegate);
  virtual void Refresh(bool isActive);
  bool IsOn() const { return _activeDelegate && _activeDelegate(); }

  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override;
  void Describe(eng::Fields& f) override;

  eng::Ref<eng::Button> _button;
  eng::Ref<SwitchableUiElementBase> _switchableUiElement;

 private:
  void Clicked();

  std::function<void()> _clickCallback;
  std::function<bool()> _activeDelegate;
  eng::Subscription _click;
};

// A toggle whose label reads the state too ("ON" in green, "OFF" in grey).
class SwitchableUiButton : public SwitchableUiImage {
 public:
  void Refresh(bool isActive) override;
  void Describe(eng::Fields& f) override;

  eng::Ref<eng::Text> _text;
  std::string _enabledText, _disabledText;  // text keys or literals
  eng::Color _enabledColor{1, 1, 1, 1};
  eng::Color _disabledColor{0.5f, 0.5f, 0.5f, 1};
};

class DelayedShowUiElement : public eng::Component, public IScreenComponent {
 public:
  void ShowElement() { ChangeVisibility(true, _delayToShowButton, _durationToShowButton); }
  void ShowElement(float delay, float duration) { ChangeVisibility(true, delay, duration); }
  void HideElement(float delay, float duration) { ChangeVisibility(false, delay, duration); }
  float DelayToShowButton() const { return _delayToShowButton; }
  float DurationToShowButton() const { return _durationToShowButton; }

  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override;
  void Describe(eng::Fields& f) override;
  void OnDestroyed() override;

  bool _isAutomaticControl = true;
  float _delayToShowButton = 1.0f;     // seconds, real time
  float _durationToShowButton = 0.3f;  // seconds of the fade
  eng::Ref<eng::CanvasGroup> _canvasGroup;

 private:
  void ChangeVisibility(bool isVisible, float delay, float duration);
  void Stop();

  eng::Tween _showTweener;
  DelayHandle _delay;
};

class UiLevelNumber : public eng::Component, public IScreenComponent {
 public:
  virtual int Index() const;

  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override {}
  void Describe(eng::Fields& f) override;

  eng::Ref<eng::Text> _levelText;
  int _offset = 1;
  bool _shouldUseCustomFormat = false;
  std::string _customFormat;  // a text key or a format with "{0}"
};

class DynamicScaleComponent : public eng::Component, public eng::PointerDownReceiver, public eng::PointerUpReceiver {
 public:
  void OnPointerDown(const eng::PointerEvent&) override;
  void OnPointerUp(const eng::PointerEvent&) override;
  void OnDisabled() override;
  void Describe(eng::Fields& f) override;

  float _downScale = 0.95f;
  float _duration = 0.08f;  // seconds, real time

 private:
  void ScaleTo(float scale);
  eng::Tween _tweener;
};

class ButtonBase : public eng::Component, public IScreenComponent {
 public:
  virtual void Click() {}

  void Create() override;
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override { _click.Reset(); }
  void Describe(eng::Fields& f) override;

  eng::Ref<eng::Button> button;  // the one on this node when unset

 private:
  eng::Subscription _click;
};

class SoundButton : public ButtonBase {
 public:
  void Click() override;
  void Describe(eng::Fields& f) override;

  std::vector<std::string> _clickSounds;  // one is played at random
};

class HapticButton : public ButtonBase {
 public:
  void Click() override;
  void Describe(eng::Fields& f) override;

  ImpactFeedback impactFeedbackType = ImpactFeedback::Medium;
};

enum class SafeAreaType : int32_t { Default = 0, None = 1, Horizontal = 2, Vertical = 3 };

class SafeAreaController : public eng::Component {
 public:
  void OnCreated() override;
  void Describe(eng::Fields& f) override { f("safeAreaType", safeAreaType); }

  SafeAreaType safeAreaType = SafeAreaType::Default;
};

struct SafeAreaManager {
  // The safe area made symmetric (the larger inset on both sides), normalised by the screen
  // size; the rectangle's anchors are clamped into it.
  static void HandleArea(eng::RectTransform& rect, SafeAreaType type);
};

}  // namespace game

template <>
struct eng::EnumNames<game::SafeAreaType> {
  static constexpr eng::EnumName<game::SafeAreaType> Items[] = {{"Default", game::SafeAreaType::Default},
                                                                {"None", game::SafeAreaType::None},
                                                                {"Horizontal", game::SafeAreaType::Horizontal},
                                                                {"Vertical", game::SafeAreaType::Vertical}};
};

template <>
struct eng::EnumNames<game::SwitchType> {
  static constexpr eng::EnumName<game::SwitchType> Items[] = {
      {"None", game::SwitchType::None}, {"Color", game::SwitchType::Color}, {"Sprite", game::SwitchType::Sprite}};
};
