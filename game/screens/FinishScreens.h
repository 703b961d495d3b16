#pragma once
// The screens that close a level:
// - ReviveScreen: a countdown (real time: the slow motion behind it must not stretch it)
//   offering to bring the crowd back for a rewarded video; skip, or the end of the
//   countdown, declines;
// - FinishWinScreen: "x N" finished characters and "+coins"; take them (or multiplied for a
//   video): the coins fly to the counter, the money is paid as the first one lands, and the
//   next level follows behind the transition;
// - FinishLoseScreen: the same level again, behind the transition.
// Buttons are wired on show and unwired on hide.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/DelayManager.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace game {

class ProgressSkinUiController;

struct ReviveScreenShowInfo : ScreenBaseShowInfo {
  // true when the player revives, false when the offer is declined or runs out
  std::function<void(bool)> Callback;
};

class ReviveScreen : public ScreenBase {
 public:
  void Describe(eng::Fields& f) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  int TimerValue() const { return _timerValue; }
  bool IsWaitingForVideo() const { return _waitingForVideo; }

  eng::Ref<eng::Button> _reviveButton, _skipButton;
  float _timeToAutoHidePopup = 5.0f;  // seconds of the offer, real time
  eng::Ref<eng::Text> _timerText;
  eng::Ref<eng::Image> _timerFill;  // optional: a ring that drains with the countdown

 private:
  void StartCountdown();
  void SetTimerValue(int value);
  void ReviveClicked();
  void End(bool revived);

  eng::Tween _autoHideTweener;
  int _timerValue = -1;
  bool _waitingForVideo = false;
  std::vector<eng::Subscription> _buttons;
};

class FinishWinScreen : public ScreenBase {
 public:
  void Describe(eng::Fields& f) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  int32_t FinishedCharactersReward() const { return _finishedCharactersReward; }
  // A take was chosen and the coins are on their way (or paid).
  bool IsCollecting() const { return _collecting; }

  eng::Ref<eng::Button> _specialRewardButton, _nextButton;
  eng::Ref<eng::Text> _finishedCharactersCountText, _finishedCharactersCurrencyText, _specialRewardText;
  eng::Ref<eng::Image> _finishedCharactersImage;  // the coins fly from here
  float _delayToHide = 1.0f;                      // seconds between the last coin and leaving
  std::string _countTextFormat = "x{0}";
  std::string _rewardCurrencyTextFormat = "+{0}";
  std::string _showSound;
  eng::Ref<ProgressSkinUiController> _skinUiController;  // optional: the bar towards a skin

 private:
  void CollectRewards(int32_t multiplier);
  void Continue();
  void Finish();

  int32_t _finishedCharacters = 0;
  int32_t _finishedCharactersReward = 0;
  bool _collecting = false;
  std::vector<eng::Subscription> _buttons;
  DelayHandle _continueCall;
};

class FinishLoseScreen : public ScreenBase {
 public:
  void Describe(eng::Fields& f) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;

  eng::Ref<eng::Button> _nextButton;
  std::string _showSound;

 private:
  std::vector<eng::Subscription> _buttons;
  bool _leaving = false;
};

}  // namespace game
