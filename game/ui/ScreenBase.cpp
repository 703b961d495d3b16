/*
 * Runs the life of a screen: Create collects the parts, Initialize hands them the show data, Show
 * makes the screen visible and Hide starts a hide that InvokeHideCallback finishes. Between those
 * last two steps hideScreenCallback is set, which is what IsHiding reads. Animated and plain hides
 * both end in InvokeHideCallback, so OnHide is raised from one place. A popup adds close-button
 * subscriptions around the same steps and sends a click to the manager, which calls back into
 * Hide.
 */
#include "game/ui/ScreenBase.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRaycaster.h"
#include "game/core/StateMachineBehaviours.h"
#include "game/core/StringUtils.h"
#include "game/ui/ScreensManager.h"

namespace game {
namespace {

// Every active, enabled screen part below (and on) the node, depth first.
void CollectComponents(eng::Node& node, std::vector<IScreenComponent*>& out) {
  // An inactive node cuts off its whole subtree. The list is built in Create, so a part activated
  // later gets no calls.
  if (!node.ActiveInHierarchy()) return;
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    eng::Component* c = node.ComponentAt(i);
    if (!c->Enabled()) continue;
    if (auto* part = dynamic_cast<IScreenComponent*>(c)) out.push_back(part);
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) CollectComponents(*node.Child(i), out);
}

}  // namespace

void ScreenBase::Describe(eng::Fields& f) {
  f("screenCanvas", screenCanvas);
  f("raycaster", raycaster);
  f("animators", animators);
  f("showObjectsSwitcher", showObjectsSwitcher);
  f("_shouldAlwaysHideWithoutAnimation", _shouldAlwaysHideWithoutAnimation);
}

std::string ScreenBase::ScreenName() const { return TypeName().empty() ? GetNode().Name() : TypeName(); }

const std::string& ScreenBase::SnakeCaseScreenName() const {
  if (_snakeCaseScreenName.empty()) _snakeCaseScreenName = StringUtils::ToSnakeCase(ScreenName());
  return _snakeCaseScreenName;
}

bool ScreenBase::IsActive() const {
  if (eng::Canvas* canvas = screenCanvas.Get()) return canvas->Enabled();
  return _visible;
}

void ScreenBase::SetVisible(bool visible) {
  _visible = visible;
  if (eng::Canvas* canvas = screenCanvas.Get()) canvas->SetEnabled(visible);
  showObjectsSwitcher.SwitchActivity(visible);
}

void ScreenBase::RaiseOnce(eng::Event<>& event) {
  // Subscribers added while it is raised wait for the next occurrence.
  eng::Event<> pending = std::move(event);
  event.Clear();
  pending.Raise();
}

void ScreenBase::Create() {
  screenComponents.clear();
  CollectComponents(GetNode(), screenComponents);
  for (IScreenComponent* part : screenComponents) part->Create();
}

void ScreenBase::Initialize(ScreenShowData data) {
  // Null data becomes default info, so parts can read it without a null check.
  showData = data ? std::move(data) : std::make_shared<ScreenBaseShowInfo>();
  for (IScreenComponent* part : screenComponents) part->Initialize(showData);
}

bool ScreenBase::CanAnimate() const {
  if (screenAnimatorBehaviours.empty()) return false;
  for (const auto& animator : animators)
    if (eng::Animator* a = animator.Get(); a && a->IsActiveAndEnabled()) return true;
  return false;
}

void ScreenBase::SetTrigger(const char* trigger) {
  const char* other = std::string_view(trigger) == "Show" ? "Hide" : "Show";
  for (const auto& animator : animators) {
    eng::Animator* a = animator.Get();
    if (!a) continue;
    a->ResetTrigger(other);  // a quick show-hide-show must not replay a stale one
    a->SetTrigger(trigger);
  }
}

void ScreenBase::StopWaitingForAnimation() { _animationExits.clear(); }

void ScreenBase::Show() {
  // A screen that is still hiding counts as active, since it stays visible until the hide
  // finishes, so Show does nothing then.
  if (IsActive()) return;
  wasShowed = true;
  for (IScreenComponent* part : screenComponents) part->Show();
  // The next Hide uses this list too, both to decide whether it can animate and to learn when its
  // animation ends.
  screenAnimatorBehaviours.clear();
  for (const auto& animator : animators)
    if (eng::Animator* a = animator.Get()) a->GetBehaviours(screenAnimatorBehaviours);
  SetVisible(true);
  if (eng::UiRaycaster* r = raycaster.Get()) r->SetEnabled(true);
  bool animated = !showData || showData->ShouldShowWithAnimation;
  if (animated && CanAnimate()) SetTrigger("Show");
  RaiseOnce(OnShown);
}

void ScreenBase::Hide(const ScreenBaseHideInfo& data) {
  if (!IsActive() || IsHiding()) return;
  hideData = data;
  hideScreenCallback = [this] { SetVisible(false); };
  if (eng::UiRaycaster* r = raycaster.Get()) r->SetEnabled(false);  // no input from here on
  bool animated = data.ShouldHideWithAnimation && !_shouldAlwaysHideWithoutAnimation && CanAnimate();
  // Subscribed before the trigger is set, so that no exit is missed. The first exit drops the
  // other subscriptions.
  if (animated) {
    // The first state left by any animator ends the hide.
    for (StateMachineCustomBehaviour* behaviour : screenAnimatorBehaviours)
      _animationExits.push_back(behaviour->OnStateExitEvent.Add([this] {
        StopWaitingForAnimation();
        InvokeHideCallback();
      }));
    SetTrigger("Hide");
  }
  for (IScreenComponent* part : screenComponents) part->Hide();
  RaiseOnce(OnStartHide);
  // Finished last, as an animated hide is: OnHide may show this very screen again (the
  // manager re-showing the current screen), and its parts must then stay shown.
  if (!animated && !ManualControlHideCallback) InvokeHideCallback();
}

void ScreenBase::InvokeHideCallback() {
  if (!hideScreenCallback) return;
  StopWaitingForAnimation();
  // Cleared at the end of each hide, so a screen that wants to finish its next hide itself must
  // set the flag again.
  ManualControlHideCallback = false;
  // The callback is taken out before it runs and before OnHide is raised, so a handler that shows
  // the screen again finds IsHiding() false and the screen already invisible.
  auto finish = std::move(hideScreenCallback);
  hideScreenCallback = nullptr;
  finish();
  RaiseOnce(OnHide);
}

// --- popups ---------------------------------------------------------------------------------

void PopupBase::Describe(eng::Fields& f) {
  ScreenBase::Describe(f);
  f("closeButtons", closeButtons);
}

void PopupBase::Show() {
  // Read before the base call, which makes the screen active. Without this a repeated Show would
  // subscribe the buttons twice.
  bool wasActive = IsActive();
  ScreenBase::Show();
  if (wasActive) return;
  for (auto& button : closeButtons)
    if (eng::Button* b = button.Get()) _closeSubscriptions.push_back(b->OnClick.Add([this] { CloseButtonClicked(); }));
}

void PopupBase::Hide(const ScreenBaseHideInfo& data) {
  // Cleared before the base hide: a plain hide raises OnHide inside that call, and if a handler
  // shows the popup again, its new subscriptions must survive.
  if (IsActive()) _closeSubscriptions.clear();
  ScreenBase::Hide(data);
}

void PopupBase::CloseButtonClicked() { ScreensManager::Instance().HidePopup(this); }

ENG_COMPONENT(ScreenBase);
ENG_COMPONENT(PopupBase);
ENG_COMPONENT(UiBlocker);

}  // namespace game
