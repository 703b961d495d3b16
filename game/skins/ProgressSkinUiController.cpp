/*
 * Drives the bar that shows progress towards a skin. Initialize takes the skin from the show data,
 * Show draws the stored share and wires the buttons, and Hide lets go of both, so the calls belong
 * in that order. New progress is written to the store first and animated afterwards; the store is
 * the truth and the bar catches up. Delayed callbacks hold a Ref to the controller and look the
 * skin up again, since either may be gone by the time they run.
 */
#include "game/skins/ProgressSkinUiController.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/services/AdvertisementManager.h"
#include "game/skins/CommonProgressSkinScreen.h"
#include "game/skins/DefaultSkinReward.h"
#include "game/skins/ProgressSkinTypes.h"
#include "game/ui/ScreensManager.h"
#include "game/ui/UiTexts.h"

namespace game {

ENG_COMPONENT(ProgressSkinUiController);
ENG_ASSET(ProgressSkinSettings);

void ProgressSkinSettings::Describe(eng::Fields& f) {
  f("ProgressForAdd", ProgressForAdd);
  f("ProgressTextFormat", ProgressTextFormat);
  f("AddProgressAdPlacement", AddProgressAdPlacement);
  f("AddSkinAdPlacement", AddSkinAdPlacement);
}

void ProgressSkinUiController::Describe(eng::Fields& f) {
  f("_progressImage", _progressImage);
  f("_rewardImage", _rewardImage);
  f("_progressText", _progressText);
  f("_completedProgressSwitcher", _completedProgressSwitcher);
  f("_addProgressButton", _addProgressButton);
  f("_addSkinButton", _addSkinButton);
  f("_isAutomaticControl", _isAutomaticControl);
  f("_animationDelayToFill", _animationDelayToFill);
  f("_animationFillTime", _animationFillTime);
  f("_emptyRewardSwitcher", _emptyRewardSwitcher);
  f("_useProgressSkinScreen", _useProgressSkinScreen);
  f("_skinSettings", _skinSettings);
}

const ProgressSkinSettings& ProgressSkinUiController::Settings() const {
  // Stands in when content names no settings asset, so callers need no null check.
  static const ProgressSkinSettings defaults;
  return _skinSettings ? *_skinSettings.Get() : defaults;
}

void ProgressSkinUiController::Initialize(const ScreenShowData& info) {
  // Show data of another kind leaves the skin as it was, which after a Hide means none.
  if (const auto* progress = dynamic_cast<const IUiProgressSkinInfo*>(info.get())) _reward = progress->Reward();
}

int ProgressSkinUiController::Required() const {
  DefaultSkinReward* reward = _reward.Get();
  return reward ? reward->GetSkinInfo(SkinGetType::PercentProgress).Value : 0;
}

float ProgressSkinUiController::Fill() const {
  eng::Image* bar = _progressImage.Get();
  return bar ? bar->FillAmount() : 0.0f;
}

void ProgressSkinUiController::Show() {
  // Cleared before the early return, so a show without a skin cannot report the full bar of an
  // earlier one.
  _isCompleted = false;
  DefaultSkinReward* reward = _reward.Get();
  _emptyRewardSwitcher.SwitchActivity(reward == nullptr, true);
  if (!reward) return;
  _buttons.clear();
  const ProgressSkinSettings& settings = Settings();
  if (eng::Button* add = _addProgressButton.Get())
    _buttons.push_back(add->OnClick.Add([this, placement = settings.AddProgressAdPlacement] {
      eng::Ref<ProgressSkinUiController> self(this);
      AdvertisementManager::Instance().ShowVideo(
          [self](bool watched) {
            // Hide clears the skin, so a video that ends after the screen has closed adds nothing.
            if (ProgressSkinUiController* me = self.Get(); me && watched && me->_reward) me->AddProgress();
          },
          placement);
    }));
  if (eng::Button* take = _addSkinButton.Get())
    _buttons.push_back(take->OnClick.Add([this, placement = settings.AddSkinAdPlacement] {
      eng::Ref<ProgressSkinUiController> self(this);
      AdvertisementManager::Instance().ShowVideo(
          [self](bool watched) {
            ProgressSkinUiController* me = self.Get();
            if (!me || !watched || !me->_reward) return;
            // The skin is now granted; with the flag still set, Hide would reset it when there is
            // no offer screen.
            me->_isCompleted = false;
            me->_reward->Collect();
          },
          placement);
    }));
  // The old share is drawn before the new one is stored, which gives the fill its starting point:
  // with 40 of 100 stored and 20 added, the bar stands at 0.4 and then runs to 0.6.
  Refresh();
  if (_isAutomaticControl) AddProgress();
}

void ProgressSkinUiController::ShowText(int value) {
  if (eng::Text* text = _progressText.Get()) text->SetText(UiTexts::Format(Settings().ProgressTextFormat, value));
}

void ProgressSkinUiController::Refresh() {
  DefaultSkinReward* reward = _reward.Get();
  if (!reward) return;
  const int have = reward->GetSkinProgressInfo(SkinGetType::PercentProgress).Value;
  // A requirement of zero is refused by the content check; guarded here all the same.
  if (eng::Image* bar = _progressImage.Get()) bar->SetFillAmount(reward->ProgressFraction(SkinGetType::PercentProgress));
  ShowText(have);
  // IsProgressCompleted counts a missing requirement as reached (0 >= 0), so a requirement above
  // zero is asked for as well.
  const bool complete = Required() > 0 && reward->IsProgressCompleted(SkinGetType::PercentProgress);
  _completedProgressSwitcher.SwitchActivity(complete, true);
  if (eng::Image* icon = _rewardImage.Get()) icon->SetSprite(complete ? reward->Sprite() : reward->InactiveSprite());
  _isCompleted = complete;
}

void ProgressSkinUiController::AddProgress() {
  DefaultSkinReward* reward = _reward.Get();
  if (!reward) return;
  // The false keeps a full bar from granting the skin by itself; that is left to the offer or the
  // video button.
  reward->Collect({reward->Id(), {SkinGetType::PercentProgress, Settings().ProgressForAdd}}, false);
  RefreshWithAnimation();
}

void ProgressSkinUiController::RefreshWithAnimation() {
  eng::Ref<ProgressSkinUiController> self(this);
  // A second share may arrive while the first is still waiting or filling; the old run is stopped
  // so that two do not move the same bar.
  _fillDelay.Cancel();
  _fillTween.Kill();
  _fillDelay = DelayManager::Instance().ExecuteInTimeUnscaled(_animationDelayToFill, [self] {
    ProgressSkinUiController* me = self.Get();
    if (!me || !me->_reward) return;
    eng::Image* bar = me->_progressImage.Get();
    if (!bar) {
      me->Refresh();
      return;
    }
    // Read after the wait, so shares stored in the meantime are included.
    const float target = me->_reward->ProgressFraction(SkinGetType::PercentProgress);
    const int required = me->Required();
    me->_fillTween = eng::TweenFill(*bar, target, me->_animationFillTime);
    // Real time, like the unscaled wait before it, so the fill does not depend on the game's time
    // scale.
    me->_fillTween.SetUpdateTime(eng::AnimTime::Real);
    me->_fillTween.OnUpdate([self, required] {
      // The number follows the bar and is cut to a whole: a requirement of 100 at fill 0.599 shows
      // 59. The closing Refresh writes the stored value and sets the completed state.
      if (ProgressSkinUiController* c = self.Get()) c->ShowText(static_cast<int>(static_cast<float>(required) * c->Fill()));
    });
    me->_fillTween.OnComplete([self] {
      if (ProgressSkinUiController* c = self.Get()) c->Refresh();
    });
  });
}

void ProgressSkinUiController::Hide() {
  _buttons.clear();
  // A wait or a fill still running must not act on the skin cleared below.
  _fillDelay.Cancel();
  _fillTween.Kill();
  // Runs before the skin is let go, as the reset needs it. A bar that is not full keeps its
  // progress for the next time.
  if (_isCompleted && !_useProgressSkinScreen)
    if (DefaultSkinReward* reward = _reward.Get()) reward->ResetProgressSkin();
  _reward.Reset();
}

void ProgressSkinUiController::ShowProgressScreen(std::function<void()> callback) {
  auto info = std::make_shared<CommonProgressSkinScreenInfo>();
  // Takes the skin held at this moment, so call it before Hide, which clears it.
  info->Skin = _reward.Get();
  info->Callback = std::move(callback);
  ScreensManager::Instance().ShowScreen<CommonProgressSkinScreen>(info);
}

}  // namespace game
