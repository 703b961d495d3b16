/*
 * Tracks a press and its release with two flags driven by animator triggers. ButtonDown sets
 * _isDown, ButtonUp adds _isUp, and the clip event that ends the release clears both and raises
 * OnReleasedEvent. Without an animator the flags are not set and both calls just raise their
 * events.
 */
#include "game/triggers/ClickableGameButton.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/core/EventKeys.h"
#include "game/services/HapticManager.h"

namespace game {

ENG_COMPONENT(ClickableGameButton);

const int ClickableGameButton::Down = eng::Animator::StringToHash("Down");
const int ClickableGameButton::Up = eng::Animator::StringToHash("Up");

void ClickableGameButton::Describe(eng::Fields& f) {
  f("_animator", _animator);
  f("_tapImpact", _tapImpact);
  f("ShouldTrackClick", _shouldTrackClick);
}

void ClickableGameButton::SetAnimator(eng::Animator* animator) { _animator = animator; }

void ClickableGameButton::OnFirstFrame() {
  eng::Animator* animator = _animator.Get();
  if (animator && &animator->GetNode() != &GetNode())
    eng::Log::Error("Button '" + GetNode().Path() + "': its _animator is on '" + animator->GetNode().Path() +
                    "', whose release event never reaches the button; put the animator on the button's node");
}

void ClickableGameButton::ButtonDown() {
  if (!_isDown && _animator) {
    _isDown = true;
    // Clears both triggers first, so an Up still pending from earlier cannot fire right after this
    // Down.
    _animator->ResetTrigger(Down);
    _animator->ResetTrigger(Up);
    _animator->SetTrigger(Down);
    HapticManager::Instance().Impact(_tapImpact);
  }
  OnDownEvent.Raise(*this);
}

void ClickableGameButton::ButtonUp() {
  if (!_animator) {
    OnReleasedEvent.Raise(*this);
    return;
  }
  // Drops a release without a press, and a second one while the first is still playing.
  if (!_isDown || _isUp) return;
  _isUp = true;
  _animator->ResetTrigger(Down);
  _animator->ResetTrigger(Up);
  _animator->SetTrigger(Up);
}

void ClickableGameButton::OnClipEvent(const std::string& key) {
  if (_isUp && key == EventKeys::GameAnimationsButtonUpEvent) OnReleaseEnded();
}

void ClickableGameButton::OnReleaseEnded() {
  // Cleared before the event, so a handler that calls ButtonDown starts a full new press.
  _isDown = false;
  _isUp = false;
  OnReleasedEvent.Raise(*this);
}

}  // namespace game
