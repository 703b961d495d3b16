#pragma once
// ScreenBase: the component at the root of a screen. A screen is visible exactly while its
// canvas is enabled (a screen without a canvas keeps the state itself) and takes input while
// its raycaster is enabled. Showing runs the parts' Show, enables the canvas and the show
// objects and raises OnShown; hiding first stops input, runs the parts' Hide and raises
// OnStartHide, then finishes: disables the canvas and raises OnHide. OnShown, OnStartHide and
// OnHide each reach their subscribers once, for the next occurrence only.
//
// Animations: the screen's animators get the trigger "Show" when it shows and "Hide" when
// it hides; an animated hide finishes at the first exit reported by a state behaviour
// (StateMachineCustomBehaviour) of those animators, so every hide animation's state must
// carry one. A screen without animators or behaviours shows and hides at once; a derived
// screen may set ManualControlHideCallback and finish a plain hide itself with
// InvokeHideCallback().
//
// PopupBase: a screen that stacks above the current one; its close buttons hide it through
// the manager while it is shown. UiBlocker: a full-screen popup that catches all input.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/ObjectsSwitcher.h"
#include "game/ui/ScreenTypes.h"

namespace game {
class StateMachineCustomBehaviour;
}

namespace eng {
class Animator;
class Button;
class Canvas;
class UiRaycaster;
}  // namespace eng

namespace game {

class ScreenBase : public eng::Component, public IScreen {
 public:
  void Describe(eng::Fields& f) override;

  eng::Event<> OnShown;
  eng::Event<> OnStartHide;
  eng::Event<> OnHide;

  // The class name ("FinishWinScreen"); the instance is named so.
  std::string ScreenName() const;
  // "finish_win_screen": the ad placement and analytics name of the screen.
  const std::string& SnakeCaseScreenName() const;
  bool IsActive() const;
  // A hide has begun and not finished yet; hiding again meanwhile does nothing.
  bool IsHiding() const { return bool(hideScreenCallback); }
  bool WasShowed() const { return wasShowed; }
  const ScreenShowData& ShowData() const { return showData; }
  const ScreenBaseHideInfo& HideData() const { return hideData; }

  virtual void Create();
  void Initialize(ScreenShowData data) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  virtual void InvokeHideCallback();

  // Content fields.
  eng::Ref<eng::Canvas> screenCanvas;
  eng::Ref<eng::UiRaycaster> raycaster;
  std::vector<eng::Ref<eng::Animator>> animators;  // play the show and hide animations
  ObjectsSwitcher showObjectsSwitcher;
  bool _shouldAlwaysHideWithoutAnimation = false;

 protected:
  // When set, a hide does not finish by itself; the screen calls InvokeHideCallback().
  bool ManualControlHideCallback = false;

  ScreenShowData showData;
  ScreenBaseHideInfo hideData;
  bool wasShowed = false;
  std::function<void()> hideScreenCallback;
  std::vector<IScreenComponent*> screenComponents;
  // Animators ready and at least one state behaviour known: a show or hide can animate.
  bool CanAnimate() const;
  // The animators' state behaviours, collected at every show; they belong to the animators.
  std::vector<StateMachineCustomBehaviour*> screenAnimatorBehaviours;

 private:
  void SetVisible(bool visible);
  void SetTrigger(const char* trigger);
  void StopWaitingForAnimation();
  static void RaiseOnce(eng::Event<>& event);

  bool _visible = false;  // for screens without a canvas
  mutable std::string _snakeCaseScreenName;
  std::vector<eng::Subscription> _animationExits;  // an animated hide waiting for its end
};

class PopupBase : public ScreenBase {
 public:
  void Describe(eng::Fields& f) override;

  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  // By default hides the popup through the manager.
  virtual void CloseButtonClicked();

  std::vector<eng::Ref<eng::Button>> closeButtons;

 private:
  std::vector<eng::Subscription> _closeSubscriptions;
};

class UiBlocker : public PopupBase {};

}  // namespace game
