/*
 * Drives the end-of-level screens from button taps, a countdown and the results of rewarded
 * videos. A revive offer answers through the callback in its show data; a win passes through
 * CollectRewards, Continue and Finish; a loss goes from its button to an interstitial and the
 * level transition. Show resets the state of one showing and wires the buttons, and Hide drops
 * them. Tweens, video results and delays can outlive a screen, so they hold an eng::Ref and test
 * it first. Input is blocked in one step and released in a later one, so a new early return must
 * not skip the release.
 */
#include "game/screens/FinishScreens.h"

#include <cmath>

#include "engine/anim/TweenSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/economy/FinishReward.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/meta/rate/RateManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundSettings.h"
#include "game/skins/ProgressSkinUiController.h"
#include "game/ui/ScreensManager.h"
#include "game/ui/UiTexts.h"
#include "game/ui/UniversalScreen.h"

namespace game {
namespace {

// A button absent from the layout is skipped. The subscription lands in the screen's own list, and
// clearing that list unhooks the click, which is why the handlers can capture a bare this.
void Wire(std::vector<eng::Subscription>& out, const eng::Ref<eng::Button>& button, std::function<void()> click) {
  if (eng::Button* b = button.Get()) out.push_back(b->OnClick.Add(std::move(click)));
}

}  // namespace

// --- revive ----------------------------------------------------------------------------------

void ReviveScreen::Describe(eng::Fields& f) {
  // Lists the references and settings of the layout; running state such as _timerValue is left out
  // because Show rebuilds it.
  ScreenBase::Describe(f);
  f("_reviveButton", _reviveButton);
  f("_skipButton", _skipButton);
  f("_timeToAutoHidePopup", _timeToAutoHidePopup);
  f("_timerText", _timerText);
  f("_timerFill", _timerFill);
}

// The active state is read before the base call, which may change it. A second Show on an open
// offer then neither restarts the countdown nor wires the buttons twice.
void ReviveScreen::Show() {
  bool wasActive = IsActive();
  ScreenBase::Show();
  if (wasActive) return;
  _waitingForVideo = false;
  StartCountdown();
  _buttons.clear();
  Wire(_buttons, _skipButton, [this] {
    HapticManager::Instance().Impact(HapticSettings::Instance().NoThanksButtonFeedBack());
    End(false);
  });
  Wire(_buttons, _reviveButton, [this] { ReviveClicked(); });
}

// The buttons are dropped before the base class hides the screen, while IsActive still tells
// whether there was a showing to end.
void ReviveScreen::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) _buttons.clear();
  if (_autoHideTweener) _autoHideTweener.Kill();  // an offer answered elsewhere ends here
  ScreenBase::Hide(data);
}

void ReviveScreen::StartCountdown() {
  if (_autoHideTweener) _autoHideTweener.Kill();
  // No countdown value is -1, so the first SetTimerValue gets past its equality test even if the
  // last showing stopped on the same number.
  _timerValue = -1;
  SetTimerValue(static_cast<int>(_timeToAutoHidePopup));
  if (eng::Image* ring = _timerFill.Get()) ring->SetFillAmount(1.0f);
  float total = _timeToAutoHidePopup;
  eng::Ref<ReviveScreen> self(this);
  // On real time: the revive offer comes during the end-of-level slow motion.
  _autoHideTweener = eng::TweenSystem::Of(GetScene())
                         .Float(self, 1.0f, 0.0f, total,
                                [self, total](float value) {
                                  ReviveScreen* me = self.Get();
                                  if (!me) return;
                                  // Rounding up keeps a number on display for its whole second:
                                  // with a total of 5 and value 0.5, 2.5 shows as 3, and 0 appears
                                  // only when the tween reaches its end.
                                  me->SetTimerValue(static_cast<int>(std::ceil(total * value)));
                                  if (eng::Image* ring = me->_timerFill.Get()) ring->SetFillAmount(value);
                                })
                         .SetUpdateTime(eng::AnimTime::Real)
                         .OnComplete([self] {
                           // Running out of time counts as declining, the same answer as the skip
                           // button.
                           if (ReviveScreen* me = self.Get()) me->End(false);
                         });
}

// The tween calls this on its updates, but text and sound react only when the whole number
// changes. A 5 second offer ticks on 5, 4, 3, 2 and 1, while 0 is silent.
void ReviveScreen::SetTimerValue(int value) {
  if (value == _timerValue) return;
  _timerValue = value;
  if (eng::Text* text = _timerText.Get()) text->SetText(std::to_string(value));
  if (value != 0) SoundManager::Instance().PlaySfx(SoundSettings::Instance().ReviveTimerChangeValueSound());
}

// Pauses the countdown instead of killing it, so that a video not watched to the end gives the
// player back the time that was left. _waitingForVideo makes further taps do nothing until the
// result arrives.
void ReviveScreen::ReviveClicked() {
  if (_waitingForVideo) return;
  HapticManager::Instance().Impact(HapticSettings::Instance().ReviveButtonFeedBack());
  ScreensManager::Instance().BlockUi();
  if (_autoHideTweener) _autoHideTweener.Pause();
  _waitingForVideo = true;
  eng::Ref<ReviveScreen> self(this);
  AdvertisementManager::Instance().ShowVideo(
      [self](bool watched) {
        ReviveScreen* me = self.Get();
        if (!me) return;
        // The flag and the input block are released for both results, before the outcome is
        // handled; otherwise a declined video would leave the offer on screen but dead.
        me->_waitingForVideo = false;
        ScreensManager::Instance().UnBlockUi();
        if (watched) me->End(true);
        else if (me->_autoHideTweener) me->_autoHideTweener.Resume();
      },
      SnakeCaseScreenName());
}

// Skip, timeout and a watched video meet here. The first one hides the screen; a later one finds
// it hiding or inactive and returns before the callback, so the level does not get two answers.
void ReviveScreen::End(bool revived) {
  if (_autoHideTweener) _autoHideTweener.Kill();
  if (!IsActive() || IsHiding()) return;  // ended already
  ScreensManager::Instance().HideScreen(this);
  // The hide is requested before the callback, so what the callback shows comes after this screen
  // has begun to leave. Show data of another type gives null here and no answer is sent.
  auto info = std::dynamic_pointer_cast<const ReviveScreenShowInfo>(showData);
  if (info && info->Callback) info->Callback(revived);
}

// --- win -------------------------------------------------------------------------------------

void FinishWinScreen::Describe(eng::Fields& f) {
  ScreenBase::Describe(f);
  f("_specialRewardButton", _specialRewardButton);
  f("_nextButton", _nextButton);
  f("_finishedCharactersCountText", _finishedCharactersCountText);
  f("_finishedCharactersCurrencyText", _finishedCharactersCurrencyText);
  f("_specialRewardText", _specialRewardText);
  f("_finishedCharactersImage", _finishedCharactersImage);
  f("_delayToHide", _delayToHide);
  f("_countTextFormat", _countTextFormat);
  f("_rewardCurrencyTextFormat", _rewardCurrencyTextFormat);
  f("_showSound", _showSound);
  f("_skinUiController", _skinUiController);
}

// Takes the finished count from the current level once, at the start of the showing, and uses it
// for the labels and later for the payment. Without a level the count is 0.
void FinishWinScreen::Show() {
  bool wasActive = IsActive();
  ScreenBase::Show();
  if (wasActive) return;
  _collecting = false;
  _buttons.clear();
  Wire(_buttons, _nextButton, [this] {
    // Once a reward is being collected both buttons go dead, so one win cannot be paid twice.
    if (_collecting) return;
    HapticManager::Instance().Impact(HapticSettings::Instance().NoThanksButtonFeedBack());
    CollectRewards(1);
  });
  Wire(_buttons, _specialRewardButton, [this] {
    if (_collecting) return;
    HapticManager::Instance().Impact(HapticSettings::Instance().X5ButtonFeedBack());
    // _collecting stays false while the video runs; the input block keeps the other button out of
    // reach. An unwatched video therefore leaves both choices open.
    ScreensManager::Instance().BlockUi();
    eng::Ref<FinishWinScreen> self(this);
    AdvertisementManager::Instance().ShowVideo(
        [self](bool watched) {
          FinishWinScreen* me = self.Get();
          if (!me) return;
          // Released for both results; CollectRewards sets its own block when it runs.
          ScreensManager::Instance().UnBlockUi();
          if (watched && !me->_collecting) me->CollectRewards(FinishReward::Settings().WinRewardMultiplier);
        },
        SnakeCaseScreenName());
  });
  LevelBase* level = LevelsManager::Instance().CurrentLevel();
  _finishedCharacters = level ? level->FinishedCharactersCount() : 0;
  _finishedCharactersReward = FinishReward::ForFinishedCharacters(_finishedCharacters);
  if (eng::Text* text = _finishedCharactersCurrencyText.Get())
    text->SetText(UiTexts::Format(_rewardCurrencyTextFormat, static_cast<long long>(_finishedCharactersReward)));
  if (eng::Text* text = _finishedCharactersCountText.Get())
    text->SetText(UiTexts::Format(_countTextFormat, static_cast<long long>(_finishedCharacters)));
  if (eng::Text* text = _specialRewardText.Get())
    text->SetText(UiTexts::Format(UiTexts::Get("win.multiply"), static_cast<long long>(FinishReward::Settings().WinRewardMultiplier)));
  if (!_showSound.empty()) SoundManager::Instance().PlaySfx(_showSound);
  RateManager::Instance().TryShowRatePopup();
}

void FinishWinScreen::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) _buttons.clear();
  ScreenBase::Hide(data);
}

// Splits the take into paying and going on, because the coin animation triggers them at different
// moments. The multiplier is 1 for the plain button and WinRewardMultiplier after a watched video.
void FinishWinScreen::CollectRewards(int32_t multiplier) {
  _collecting = true;
  ScreensManager& screens = ScreensManager::Instance();
  screens.BlockUi();
  int32_t characters = _finishedCharacters;
  // Captures the numbers and not the screen, so the money is still paid if the screen is destroyed
  // while the coins fly. Going on does need the screen and checks for it.
  auto pay = [characters, multiplier] { FinishReward::Collect(characters, multiplier); };
  eng::Ref<FinishWinScreen> self(this);
  auto goOn = [self] {
    if (FinishWinScreen* me = self.Get()) me->Continue();
  };
  auto* universal = screens.GetUniversalScreen<CommonUniversalScreen>();
  CurrencyAnimationSpawnInfo spawn;
  if (eng::Image* image = _finishedCharactersImage.Get())
    if (auto* rect = image->GetNode().GetComponent<eng::RectTransform>()) spawn.SpawnPosition = glm::vec3(rect->CanvasRect().Center(), 0.0f);
  // Without a counter to fly to, pay and go on at once: input must not stay blocked.
  if (!universal || !universal->PlayCurrencyAnimation("Main", spawn, goOn, pay)) {
    pay();
    goOn();
  }
}

// Waits in unscaled time, so slow motion does not stretch the pause. Cancelling the earlier call
// first leaves one pending exit at most.
void FinishWinScreen::Continue() {
  eng::Ref<FinishWinScreen> self(this);
  _continueCall.Cancel();
  _continueCall = DelayManager::Instance().ExecuteInTimeUnscaled(_delayToHide, [self] {
    FinishWinScreen* me = self.Get();
    if (!me) return;
    // A full bar offers its skin first; the level moves on when the offer is over.
    ProgressSkinUiController* progress = me->_skinUiController.Get();
    if (progress && progress->IsCompleted() && progress->HasProgressScreen()) {
      // Input has been blocked since CollectRewards; the skin offer needs it back before it opens.
      ScreensManager::Instance().UnBlockUi();
      progress->ShowProgressScreen([self] {
        if (FinishWinScreen* screen = self.Get()) screen->Finish();
      });
      return;
    }
    me->Finish();
  });
}

// Both routes out of Continue end here, directly or when the skin offer closes.
void FinishWinScreen::Finish() {
  AdvertisementManager::Instance().ShowInterstitial(SnakeCaseScreenName());
  ScreensManager::Instance().UnBlockUi();
  LevelsManager::Instance().CreateLevelBehindTransition();
}

// --- lose ------------------------------------------------------------------------------------

void FinishLoseScreen::Describe(eng::Fields& f) {
  ScreenBase::Describe(f);
  f("_nextButton", _nextButton);
  f("_showSound", _showSound);
}

void FinishLoseScreen::Show() {
  bool wasActive = IsActive();
  ScreenBase::Show();
  if (wasActive) return;
  _leaving = false;
  _buttons.clear();
  Wire(_buttons, _nextButton, [this] {
    if (_leaving) return;
    // Set before the advertisement and the transition start, so a second tap cannot ask for
    // another interstitial and another level.
    _leaving = true;
    AdvertisementManager::Instance().ShowInterstitial(SnakeCaseScreenName());
    HapticManager::Instance().Impact(HapticSettings::Instance().RestartButtonFeedBack());
    LevelsManager::Instance().CreateLevelBehindTransition();
  });
  if (!_showSound.empty()) SoundManager::Instance().PlaySfx(_showSound);
}

void FinishLoseScreen::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) _buttons.clear();
  ScreenBase::Hide(data);
}

ENG_COMPONENT(ReviveScreen);
ENG_COMPONENT(FinishWinScreen);
ENG_COMPONENT(FinishLoseScreen);

}  // namespace game
