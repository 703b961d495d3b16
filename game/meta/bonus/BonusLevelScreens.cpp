/*
 * Runs a bonus level from the hub's button to the payout. Play subscribes to the common levels'
 * start and end events; the start puts up the progress strip, the end turns the result into a base
 * reward and hands it to the reward screen. There a win goes through the meter, which fixes the
 * payout, before Claim can pay it, while a loss can be closed at once. Both endings ask
 * LevelsManager for the main level again.
 */
#include "game/meta/bonus/BonusLevelScreens.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/levels/LevelsManager.h"
#include "game/levels/common/CommonLevel.h"
#include "game/levels/common/CommonLocationProgressUi.h"
#include "game/levels/common/CommonLocationsSettings.h"
#include "game/meta/hub/FeaturesHubScreen.h"
#include "game/meta/progress/ProgressPieces.h"
#include "game/ui/ScreensManager.h"
#include "game/ui/UiTexts.h"

namespace game {
namespace {

constexpr int32_t CoinsPerFinished = 10;

// Function statics, so the subscriptions outlive any screen and Play can tell whether they were
// already made.
eng::Subscription& EndSubscription() {
  static eng::Subscription subscription;
  return subscription;
}

eng::Subscription& StartSubscription() {
  static eng::Subscription subscription;
  return subscription;
}

void OnBonusStarted() {
  ScreensManager& screens = ScreensManager::Instance();
  if (screens.GetScreen<BonusLevelHudPopup>()) screens.ShowPopup<BonusLevelHudPopup>();
}

void OnBonusEnded(const CommonLevelResult& result) {
  auto info = std::make_shared<BonusRewardInfo>();
  info->Result = result;
  info->BaseReward = BonusLevels::BaseReward(result);
  ScreensManager& screens = ScreensManager::Instance();
  // The strip goes first, so it does not stay up over the reward or the main level.
  screens.HidePopup<BonusLevelHudPopup>();
  if (screens.GetScreen<BonusRewardScreen>()) {
    screens.ShowPopup<BonusRewardScreen>(info);
    return;
  }
  // Without its screen the run still pays and the main level comes back.
  if (info->BaseReward > 0) MainMoneyHandler::Instance().AddResource(info->BaseReward);
  // Needed here because the usual way back runs through BonusRewardScreen::Claim, which is not
  // reached on this path.
  LevelsManager::Instance().CreateLevelBehindTransition();
}

}  // namespace

void BonusLevelHudPopup::Describe(eng::Fields& f) {
  PopupBase::Describe(f);
  f("_strip", _strip);
}

void BonusLevelHudPopup::Show() {
  PopupBase::Show();
  CommonLevelsManager& manager = CommonLevelsManager::Instance();
  CommonLocationsSettings* settings = manager.Settings();
  if (CommonLocationProgressUiController* strip = _strip.Get())
    if (const CommonLocationInfo* location = manager.CurrentLocationInfo()) {
      const auto levels = static_cast<int32_t>(location->LevelInfos.size());
      // The level index may run past the location's list, so it wraps: index 7 with 5 levels marks
      // entry 2. An empty list would divide by zero and gives 0 instead.
      const int32_t current = levels > 0 ? CommonLevelProgress::LevelIndex() % levels : 0;
      strip->Show(*location, settings ? settings->NextLocation() : nullptr, current);
    }
}

void BonusRewardScreen::Describe(eng::Fields& f) {
  PopupBase::Describe(f);
  f("_meter", _meter);
  f("_stopButton", _stopButton);
  f("_claimButton", _claimButton);
  f("_titleText", _titleText);
  f("_rewardText", _rewardText);
  f("_meterRoot", _meterRoot);
}

void BonusRewardScreen::Initialize(ScreenShowData data) {
  PopupBase::Initialize(data);
  // Missing data or data of another type gives a null cast; the blank info that replaces it has a
  // base reward of 0.
  _info = std::dynamic_pointer_cast<const BonusRewardInfo>(data);
  if (!_info) _info = std::make_shared<BonusRewardInfo>();
  _stopped = false;
  _claimed = false;
  _multiplier = 1.0f;
  _payout = _info->BaseReward;
}

void BonusRewardScreen::Show() {
  bool wasActive = IsActive();
  PopupBase::Show();
  // A second Show while the screen is up must not add the click handlers twice or restart the
  // meter. The flag is read before the base class shows the screen, as it would be true
  // afterwards.
  if (wasActive) return;
  const bool win = _info && _info->Result.IsWin;
  _buttons.clear();
  if (eng::Button* stop = _stopButton.Get()) {
    _buttons.push_back(stop->OnClick.Add([this] { StopMeter(); }));
    stop->GetNode().SetActive(win);
  }
  if (eng::Button* claim = _claimButton.Get()) {
    _buttons.push_back(claim->OnClick.Add([this] { Claim(); }));
    claim->GetNode().SetActive(!win);  // after a win, once the meter is stopped
  }
  if (eng::Node* root = _meterRoot.Get()) root->SetActive(win);
  if (SuccessfulActionUiController* meter = _meter.Get(); meter && win) meter->Start();
  // Claim refuses until the meter is stopped; a loss has no meter, so it counts as stopped from
  // the start.
  if (!win) _stopped = true;
  RefreshTexts();
}

void BonusRewardScreen::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) _buttons.clear();
  if (SuccessfulActionUiController* meter = _meter.Get()) meter->Stop();
  PopupBase::Hide(data);
}

void BonusRewardScreen::StopMeter() {
  if (_stopped) return;
  // Set before anything else, so a second tap cannot grade the meter again or change the payout.
  _stopped = true;
  std::optional<SuccessfulActionInfo> grade;
  if (SuccessfulActionUiController* meter = _meter.Get()) grade = meter->Stop();
  // A grade below one would take coins the run has earned.
  _multiplier = grade ? std::max(1.0f, grade->ResultValue) : 1.0f;
  // A base of 40 with a grade of 2 pays 80; a grade of 0.5 is raised to 1 and pays 40. No meter or
  // no grade also pays the plain base.
  _payout = static_cast<int32_t>(std::lround(static_cast<float>(_info ? _info->BaseReward : 0) * _multiplier));
  if (eng::Button* stop = _stopButton.Get()) stop->GetNode().SetActive(false);
  if (eng::Button* claim = _claimButton.Get()) claim->GetNode().SetActive(true);
  RefreshTexts();
}

// The flag is raised before the money is added, so a double tap pays once. After a loss the payout
// is 0 and the button only leads back.
void BonusRewardScreen::Claim() {
  if (_claimed || !_stopped) return;
  _claimed = true;
  if (_payout > 0) MainMoneyHandler::Instance().AddResource(_payout);
  ScreensManager::Instance().HidePopup<BonusRewardScreen>();
  LevelsManager::Instance().CreateLevelBehindTransition();
}

void BonusRewardScreen::RefreshTexts() {
  const bool win = _info && _info->Result.IsWin;
  if (eng::Text* title = _titleText.Get()) title->SetText(UiTexts::Get(win ? "bonus.won" : "bonus.lost"));
  if (eng::Button* claim = _claimButton.Get())
    if (eng::Node* label = claim->GetNode().FindChild("Label"))
      if (auto* text = label->GetComponent<eng::Text>()) text->SetText(UiTexts::Get(win ? "bonus.claim" : "bonus.continue"));
  if (eng::Text* reward = _rewardText.Get()) {
    // Three states: blank after a loss, the base coins while the meter runs, then the payout with
    // its multiplier, such as "80  x2". The multiplier is shown rounded to a whole number.
    if (!win) reward->SetText("");
    else if (!_stopped) reward->SetText(std::to_string(_info->BaseReward));
    else reward->SetText(std::to_string(_payout) + "  x" + std::to_string(static_cast<int32_t>(std::lround(_multiplier))));
  }
}

int32_t BonusLevels::BaseReward(const CommonLevelResult& result) {
  // A win with 4 characters at the finish gives 40; one with none still counts as one and gives
  // 10.
  return result.IsWin ? CoinsPerFinished * std::max(1, result.FinishedCharacters) : 0;
}

bool BonusLevels::Play() {
  CommonLevelsManager& manager = CommonLevelsManager::Instance();
  // Made once, so repeated plays do not stack handlers, and made before PlayFromHub, so a start
  // raised during that call is heard.
  if (!EndSubscription()) EndSubscription() = manager.OnLevelEnded.Add(&OnBonusEnded);
  if (!StartSubscription()) StartSubscription() = manager.OnLevelStarted.Add(&OnBonusStarted);
  if (!manager.PlayFromHub()) {
    FeaturesHubScreen::SetInfo(UiTexts::Get("bonus.none"));
    return false;
  }
  return true;
}

ENG_COMPONENT(BonusLevelHudPopup);
ENG_COMPONENT(BonusRewardScreen);

}  // namespace game
