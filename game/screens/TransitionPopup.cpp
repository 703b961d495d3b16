/*
 * Carries a wipe from show to hide. Show blocks the UI and waits for the animation's event, or for
 * a one-frame delay when nothing animates; both lead to Covered, which runs the caller's callback.
 * Hide drops both waits, and the UI is unblocked when OnHide is raised.
 */
#include "game/screens/TransitionPopup.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/EventKeys.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundSettings.h"
#include "game/ui/ScreensManager.h"

namespace game {

void TransitionPopup::Initialize(ScreenShowData data) {
  PopupBase::Initialize(data);
  // Show data of another type gives null here, and Covered then has no callback to run.
  _currentShowInfo = std::dynamic_pointer_cast<const TransitionPopupShowInfo>(data);
}

void TransitionPopup::Show() {
  bool wasActive = IsActive();
  PopupBase::Show();
  // A repeated Show on an active popup must not block the UI or subscribe a second time.
  if (wasActive) return;
  _covered = false;
  ScreensManager::Instance().BlockUi();
  SoundManager::Instance().PlaySfx(SoundSettings::Instance().ShowTransition());
  EventsManager::Instance().Subscribe(AnimationEventKeys::TransitionAnimationShowed, this);
  _subscribed = true;
  if (!CanAnimate() || (showData && !showData->ShouldShowWithAnimation)) {
    // No animation to say when it covers: it covers now.
    eng::Ref<TransitionPopup> self(this);
    _coverCall.Cancel();
    _coverCall = DelayManager::Instance().ExecuteInOneFrame([self] {
      if (TransitionPopup* me = self.Get()) me->Covered();
    });
  }
}

void TransitionPopup::OnEvent(std::string_view eventKey, const EventParams&) {
  if (eventKey == AnimationEventKeys::TransitionAnimationShowed && _subscribed) Covered();
}

void TransitionPopup::Covered() {
  if (!IsActive() || IsHiding()) return;
  // Set before the callback, so that a callback which hides the popup at once leaves the flag
  // false.
  _covered = true;
  if (_currentShowInfo && _currentShowInfo->ShowCallback) _currentShowInfo->ShowCallback();
}

void TransitionPopup::Hide(const ScreenBaseHideInfo& data) {
  if (!IsActive() || IsHiding()) return;
  _coverCall.Cancel();
  if (!data.IsCreationHide) SoundManager::Instance().PlaySfx(SoundSettings::Instance().HideTransition());
  if (_subscribed) {
    _subscribed = false;
    if (auto* bus = EventsManager::TryGetInstance()) bus->Unsubscribe(AnimationEventKeys::TransitionAnimationShowed, this);
  }
  // Copied because the handler can run after `data` is gone. It is added before PopupBase::Hide so
  // that a hide finishing within that call is still caught.
  bool creation = data.IsCreationHide;
  _hidden = OnHide.Add([creation] {
    if (!creation) ScreensManager::Instance().UnBlockUi();
  });
  PopupBase::Hide(data);
  _covered = false;
}

void TransitionPopup::OnDestroyed() {
  _coverCall.Cancel();
  if (auto* bus = EventsManager::TryGetInstance()) bus->UnsubscribeAll(this);
}

ENG_COMPONENT(TransitionPopup);

}  // namespace game
