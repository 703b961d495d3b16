#pragma once
// The screens of a running lock: one per kind (the countdown below, a skip-for-video button),
// the short finish screen, and their parts: the countdown display and the simple lock's bar.
//
// Skipping asks for a rewarded video placed under the screen's snake-case name
// ("simple_lock_screen"); a watched video ends the lock as opened and skipped, anything else
// lets it go on.
#include <string>
#include <vector>

#include "engine/content/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/DelayManager.h"
#include "game/core/ObjectsSwitcher.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Animator;
class Button;
class Image;
class Node;
class ParticleSystem;
class RectTransform;
class Template;
class Text;
}  // namespace eng

namespace game {

class BaseLockController;
class FingerPrintLockController;
class SimpleLockController;

class LockScreenBase : public ScreenBase {
 public:
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  void Describe(eng::Fields& f) override;
  eng::Button* SkipButton() const { return _skipButton.Get(); }

 private:
  void SkipClicked();

  eng::Ref<eng::Button> _skipButton;
  eng::Subscription _skipSubscription;
};

class SimpleLockScreen : public LockScreenBase {};
class ElectroLockScreen : public LockScreenBase {};
class FingerprintLockScreen : public LockScreenBase {};

class FinishLockScreen : public ScreenBase {
 public:
  void GameOver(bool isWin);
  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<eng::Text> _finalText;
  std::string _winText = "lock.unlocked";  // text keys
  std::string _loseText = "lock.time_up";
  eng::Ref<eng::ParticleSystem> _winParticle;
};

// The countdown under a lock: "Time {0}:{1}" style text with minutes and seconds, turning to
// the warning colour and pulsing when little time is left.
class TimerUiComponent : public eng::Component, public IScreenComponent {
 public:
  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override;
  void Describe(eng::Fields& f) override;

  // The text for `seconds` left (ceiling, as minutes and seconds of at least two digits).
  static std::string FormatTime(const std::string& format, float seconds);

 private:
  void TimeChanged(float seconds);

  eng::Ref<eng::Text> _timeText;
  std::string _gameTime = "{0}:{1}";
  float _warningTime = 10.0f;
  eng::Color _warningTextColor = eng::Color(1.0f, 0.25f, 0.2f, 1.0f);
  eng::Color _defaultTextColor = eng::Color(1, 1, 1, 1);
  eng::Ref<eng::Animator> _animatorText;
  eng::Ref<BaseLockController> _lockController;
  eng::Subscription _timeSubscription;
  bool _warning = false;
};

// The fingerprint lock's tap hint: once the prints are read, a player who types nothing for a
// while is shown to tap the keys; every key press hides it and starts the wait again. The lock
// ending stops the wait; hiding the screen stops it and lets go of the lock.
class FingerprintHelperUiController : public eng::Component, public IScreenComponent {
 public:
  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override;
  void OnDestroyed() override;
  void Describe(eng::Fields& f) override;

  bool IsHintShown() const { return _tapOnButtonsSwitcher.IsActive().value_or(false); }
  bool IsWaiting() const { return bool(_tapDelayRoutine); }

 private:
  void RestartWait();

  ObjectsSwitcher _tapOnButtonsSwitcher;  // on: the tap hint; off: the screen's usual line
  float _delayOnShowTapTutorial = 3.0f;   // seconds without a key press before the hint
  eng::Ref<FingerPrintLockController> _lockController;
  DelayHandle _tapDelayRoutine;
  std::vector<eng::Subscription> _lockSubscriptions;
};

// The simple lock's bar: 0..360 degrees across its width, a coloured stretch per zone, a fill
// per zone and the arrow at the pick's angle. While shown it steps the lock's zone timers.
class ProgressBarUiController : public eng::Component, public IScreenComponent {
 public:
  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override;
  void OnFrame() override;
  void Describe(eng::Fields& f) override;

  bool IsActive() const { return _isActive; }
  // Bar position of `angle` (0 at the left edge, 360 at the right, from the centre).
  float BarPosition(float angle) const;

 private:
  struct ZoneLook {
    eng::Ref<eng::RectTransform> Zone;
    eng::Ref<eng::Node> ProgressNode;
    eng::Ref<eng::Image> Progress;
  };
  void PlaceArrow(float angle);
  void ClearZones();

  eng::Ref<eng::RectTransform> arrowRootRect;
  eng::Ref<eng::RectTransform> _arrowTransform;
  eng::Ref<eng::Template> _openingZoneTemplate;
  eng::Ref<eng::Template> _progressOpenTemplate;
  eng::Color _completedZoneColor = eng::Color(0.3f, 0.85f, 0.35f, 1.0f);
  eng::Ref<SimpleLockController> _lockController;
  std::vector<ZoneLook> _zoneInfos;
  eng::Subscription _angleSubscription;
  float _step = 0.0f;
  bool _isActive = false;
};

}  // namespace game
