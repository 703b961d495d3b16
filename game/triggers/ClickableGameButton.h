#pragma once
// ClickableGameButton: a key in the 3D scene (a lock's keypad) that the buttons controller
// presses when the player's tap ray hits its collider. A press plays "Down" on its animator
// with a haptic tap and reports OnDownEvent; a release plays "Up", and the button can be
// pressed again once that release animation has ended. A button pressed again before then
// still reports the press, without a new animation or tap. Without an animator every press is
// reported and no release is awaited.
//
// The end of the release comes from this button's own animator: its "Up" clip sends the clip
// event "Game/Animations/ButtonUpEvent", which reaches the components of the animated node, so
// the animator sits on the button's node. One key shared on the event bus would end every
// other button's release with the first one to finish.
#include <string>

#include "engine/anim/ClipEventReceiver.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/services/HapticSettings.h"

namespace eng {
class Animator;
}

namespace game {

class ClickableGameButton : public eng::Component, public eng::ClipEventReceiver {
 public:
  static const int Down;  // animator trigger "Down"
  static const int Up;    // animator trigger "Up"

  eng::Event<ClickableGameButton&> OnDownEvent;
  // This button's release has ended (its "Up" animation, or at once without an animator).
  eng::Event<ClickableGameButton&> OnReleasedEvent;

  virtual void ButtonDown();
  virtual void ButtonUp();

  bool ShouldTrackClick() const { return _shouldTrackClick; }
  void SetShouldTrackClick(bool track) { _shouldTrackClick = track; }
  bool IsDown() const { return _isDown; }
  bool IsUp() const { return _isUp; }
  void SetAnimator(eng::Animator* animator);
  void SetTapImpact(ImpactFeedback impact) { _tapImpact = impact; }

  void OnClipEvent(const std::string& key) override;
  void OnFirstFrame() override;
  void Describe(eng::Fields& f) override;

 private:
  void OnReleaseEnded();

  eng::Ref<eng::Animator> _animator;  // empty: presses are only reported
  ImpactFeedback _tapImpact = ImpactFeedback::Light;
  bool _isDown = false;
  bool _isUp = false;
  bool _shouldTrackClick = true;
};

}  // namespace game
