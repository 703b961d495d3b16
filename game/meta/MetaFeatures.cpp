/*
 * Routes the features between the levels by name: one call reaches their managers at boot, one
 * opens a feature, one answers whether it has something for the player. Nothing is remembered
 * here; each answer is read from the feature's own manager or screen at the moment of the call.
 * Names are compared with the HubFeatures constants, so a new feature needs a branch in Open and,
 * if it can wear a badge, one in HasSomethingWaiting.
 */
#include "game/meta/MetaFeatures.h"

#include <memory>

#include "engine/platform/Log.h"
#include "game/meta/bonus/BonusLevelScreens.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "game/meta/chests/ChestRoomScreen.h"
#include "game/meta/daily/DailyRewardManager.h"
#include "game/meta/hub/FeaturesHubScreen.h"
#include "game/meta/idle/IdleController.h"
#include "game/meta/idle/IdleScreens.h"
#include "game/meta/missions/DailyMissionManager.h"
#include "game/meta/missions/DailyMissionsScreen.h"
#include "game/meta/notifications/MetaNotifications.h"
#include "game/meta/privacy/PrivacyPolicyManager.h"
#include "game/meta/tuning/TuningMenu.h"
#include "game/meta/privacy/PrivacyPolicyPopup.h"
#include "game/meta/wheel/WheelScreen.h"
#include "game/ui/ScreensManager.h"

namespace game::MetaFeatures {

void Start() {
  DailyRewardManager::Instance().DummyCall();
  DailyMissionManager::Instance().DummyCall();
  IdleController::Instance().DummyCall();
  ChestRoomManager::Instance().DummyCall();
  MetaNotifications::Instance().DummyCall();
  if (MarketingManager::IsEnabled()) MarketingManager::Instance().DummyCall();
  // At every start until accepted; players outside the listed countries pass at once.
  PrivacyPolicyManager::Instance().CheckPrivacyPolicy();
  // Back after a while: the income waiting is offered at once.
  IdleController::Instance().CheckIdlePopup();
}

void Open(std::string_view feature) {
  ScreensManager& screens = ScreensManager::Instance();
  // Cleared before the branches, not after: the bonus and chest branches may write a refusal into
  // this same line, and it has to survive the call.
  FeaturesHubScreen::SetInfo("");
  if (feature == HubFeatures::Daily) DailyRewardManager::Instance().ShowFromHub();
  else if (feature == HubFeatures::Missions) screens.ShowScreen<DailyMissionsScreen>();
  else if (feature == HubFeatures::Idle) screens.ShowScreen<IdleScreen>();
  else if (feature == HubFeatures::Wheel) screens.ShowScreen<WheelScreen>();
  else if (feature == HubFeatures::Bonus) BonusLevels::Play();
  else if (feature == HubFeatures::Privacy) {
    PrivacyPolicyManager& privacy = PrivacyPolicyManager::Instance();
    auto info = std::make_shared<PrivacyPolicyPopupInfo>();
    // With no settings the pop-up still opens, with its Texts left at their default.
    if (PrivacyPolicySettings* settings = privacy.Settings()) info->Texts = settings->policyTexts;
    // The manager is looked up again on acceptance, so the callback holds no reference to this
    // call's locals.
    info->AcceptCallback = [] { PrivacyPolicyManager::Instance().SetIsAccepted(true); };
    screens.ShowPopup<PrivacyPolicyPopup>(info);
  } else if (feature == HubFeatures::Chests) {
    ChestRoomManager& room = ChestRoomManager::Instance();
    if (room.CanShowScreen()) screens.ShowPopup<ChestRoomScreen>();
    else FeaturesHubScreen::SetInfo(room.RefusalText());
  }
  else eng::Log::Warning("Features hub: no feature '" + std::string(feature) + "'");
}

// Features with no branch here, such as Bonus and Privacy, and unknown names answer false without
// a log line.
bool HasSomethingWaiting(std::string_view feature) {
  if (feature == HubFeatures::Daily) return DailyRewardManager::Instance().HasRewardToClaim();
  if (feature == HubFeatures::Missions) return DailyMissionManager::Instance().HasClaimableMission();
  if (feature == HubFeatures::Idle) {
    IdleController& idle = IdleController::Instance();
    // Income alone is enough for the badge; the cards are looked at only when none is pending.
    if (idle.PendingIncome() > 0) return true;
    for (IdleCard* card : idle.Cards())
      if (card->dynamicData.state == IdleCardStates::Unlocked || card->dynamicData.state == IdleCardStates::ADS) return true;
    return false;
  }
  // The same test as in Open, so the badge shows just when the button would open the room.
  if (feature == HubFeatures::Chests) return ChestRoomManager::Instance().CanShowScreen();
  if (feature == HubFeatures::Wheel) return WheelScreen::HasFreeSpin();
  return false;
}

}  // namespace game::MetaFeatures
