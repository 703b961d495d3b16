// The features between the levels as the player meets them: the shipped menu, hub and
// feature screens, pressed like buttons, with the device clock pinned and a save folder of
// its own.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/SingletonSupport.h"
#include "game/economy/KeysCurrencyHandler.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/meta/chests/ChestRoomScreen.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "game/meta/daily/DailyRewardManager.h"
#include "game/meta/daily/DailyRewardScreen.h"
#include "game/meta/hub/FeaturesHubScreen.h"
#include "game/meta/idle/IdleController.h"
#include "game/meta/idle/IdleScreens.h"
#include "game/meta/missions/DailyMissionManager.h"
#include "game/meta/missions/DailyMissionsScreen.h"
#include "game/economy/MainCurrencyRewardSO.h"
#include "game/meta/notifications/MetaNotifications.h"
#include "game/meta/notifications/NotificationManager.h"
#include "game/meta/privacy/PrivacyPolicyManager.h"
#include "game/meta/privacy/PrivacyPolicyPopup.h"
#include "game/meta/rate/RateManager.h"
#include "game/meta/tuning/TuningMenu.h"
#include "game/levels/LevelsManager.h"
#include "game/levels/LocationsSettings.h"
#include "game/meta/rewards/RewardPopups.h"
#include "game/meta/wheel/WheelScreen.h"
#include "game/meta/rate/RatePopup.h"
#include "game/services/AdvertisementManager.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"

namespace game::testing {
namespace {

// Every rewarded video is watched to the end, or none is.
class AnsweringAds : public AdvertisementManager {
 public:
  // Handed to the callback as the video's outcome. A test sets it to false before a press to play
  // a refused video.
  bool watch = true;
  int shown = 0;
  // The answer comes inside the call, with no frame in between, so the outcome is already known to
  // the caller when ShowVideo returns.
  void ShowVideo(std::function<void(bool)> callback, std::string_view) override {
    ++shown;
    callback(watch);
  }
};

// Starts each test on the menu screen in a world of its own. The clock, the data folder and the
// singletons are global, so the constructor sets them up and the destructor puts them back;
// otherwise one test's date or save would leak into the next.
class FeaturesHubTest : public ::testing::Test {
 protected:
  FeaturesHubTest() {
    // The steady clock's tick count goes into the folder name, so a run does not pick up the save
    // of an earlier one.
    _data = std::filesystem::temp_directory_path() /
            ("crowdlock-hub-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    eng::DataFolder::SetOverride(_data);
    eng::DeviceClock::SetOverride(*eng::DateTime::Parse("2027-01-02T10:00:00"));
    // The folder and the clock are overridden by now, and the ads are in place before the first
    // screen is shown, so the features opened later meet all three.
    ads = world.CreateNode("AdvertisementManager")->AddComponent<AnsweringAds>();
    screens = &ScreensManager::Instance();
    screens->ShowScreen<MenuScreen>();
    Settle();
  }
  ~FeaturesHubTest() override {
    // The singletons go first, while the overrides still hold, so anything written as they go
    // lands in the temporary folder. That folder is deleted last, and the error code keeps a
    // failed delete from throwing out of the destructor.
    SingletonRegistry::ResetAll();
    eng::DeviceClock::ClearOverride();
    eng::DataFolder::ClearOverride();
    std::error_code ignored;
    std::filesystem::remove_all(_data, ignored);
  }
  // Thirty frames cover the ordinary screen changes; tests pass a larger number for slow fades and
  // for the wheel.
  void Settle(int frames = 30) { world.Step(frames); }
  // A failed ASSERT leaves only this helper, and the calling test runs on. Tests that need two
  // taps in the same frame, or a tap on a button that may be disabled, call the button's own Press
  // instead.
  void Press(eng::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsInteractable()) << button->GetNode().Path();
    button->Press();
    Settle();
  }
  FeaturesHubScreen* OpenHub() {
    Press(screens->GetScreen<MenuScreen>()->_featuresButton.Get());
    auto* hub = screens->GetCurrentScreen<FeaturesHubScreen>();
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. Callers get null on failure.
    EXPECT_NE(hub, nullptr);
    return hub;
  }
  bool BadgeShown(FeaturesHubScreen* hub, std::string_view feature) {
    // Badges are refreshed first, so the answer reflects the present clock and balances. A missing
    // entry or a missing badge counts as not shown.
    hub->RefreshBadges();
    const HubEntry* entry = hub->Entry(feature);
    return entry && entry->Badge && entry->Badge->ActiveSelf();
  }
  static int32_t Balance() { return MainMoneyHandler::Instance().Balance(); }

  // Built before the constructor's body and destroyed after the destructor's, so it is there for
  // everything both of them do.
  eng::TestWorld world;
  AnsweringAds* ads = nullptr;
  ScreensManager* screens = nullptr;

 private:
  std::filesystem::path _data;
};

TEST_F(FeaturesHubTest, TheHubReachesEveryFeatureAndGoesBackToTheMenu) {
  FeaturesHubScreen* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  // EXPECT lets the loop go on, so one run names every feature that is missing.
  for (const char* feature : {"Daily", "Missions", "Idle", "Chests", "Wheel"})
    EXPECT_NE(hub->Entry(feature), nullptr) << feature;
  Press(hub->Entry(HubFeatures::Missions)->Button.Get());
  auto* missions = screens->GetCurrentScreen<DailyMissionsScreen>();
  ASSERT_NE(missions, nullptr);
  Press(missions->closeButton.Get());
  // Compares pointers: closing must lead back to the same hub screen, not to another one like it.
  EXPECT_EQ(screens->CurrentScreen(), hub);
  Press(hub->_backButton.Get());
  EXPECT_NE(screens->GetCurrentScreen<MenuScreen>(), nullptr);
}

TEST_F(FeaturesHubTest, TheDailyRewardIsClaimedOnceADayFromItsPopup) {
  FeaturesHubScreen* hub = OpenHub();
  EXPECT_TRUE(BadgeShown(hub, HubFeatures::Daily));
  Press(hub->Entry(HubFeatures::Daily)->Button.Get());
  auto* popup = screens->GetScreen<BaseDailyRewardScreen>();
  ASSERT_TRUE(popup->IsActive());
  ASSERT_EQ(popup->Elements().size(), 9u);
  EXPECT_EQ(popup->Elements()[0]->State(), DailyRewardStates::CurrentReceive);
  EXPECT_EQ(popup->Elements()[1]->State(), DailyRewardStates::NotReceived);
  // Both taps go straight to the button; the Press helper would run thirty frames between them.
  eng::Button* claim = popup->claimButton.Get();
  claim->Press();  // two fast taps pay once
  claim->Press();
  Settle();
  EXPECT_EQ(Balance(), 50);
  EXPECT_FALSE(popup->IsActive());
  EXPECT_FALSE(BadgeShown(hub, HubFeatures::Daily));

  // Opened again the same day: the block shows day 1 taken and nothing to claim.
  Press(hub->Entry(HubFeatures::Daily)->Button.Get());
  EXPECT_EQ(popup->Elements()[0]->State(), DailyRewardStates::Received);
  EXPECT_FALSE(popup->claimButton->IsInteractable());
  screens->HidePopup(popup);
  Settle();

  // From 10:00 on 2 January to 10:00 on the 3rd, which is the next calendar day.
  eng::DeviceClock::Advance(24 * 3600);
  EXPECT_TRUE(BadgeShown(hub, HubFeatures::Daily));
  Press(hub->Entry(HubFeatures::Daily)->Button.Get());
  EXPECT_EQ(popup->Elements()[1]->State(), DailyRewardStates::CurrentReceive);
  Press(popup->claimButton.Get());
  // The shipped list pays 50 on day 1 and 75 on day 2, so the balance is 125 after two claims.
  EXPECT_EQ(Balance(), 50 + 75);
}

TEST_F(FeaturesHubTest, ADoneMissionIsClaimedFromItsRowAndReplaced) {
  FeaturesHubScreen* hub = OpenHub();
  Press(hub->Entry(HubFeatures::Missions)->Button.Get());
  auto* screen = screens->GetCurrentScreen<DailyMissionsScreen>();
  ASSERT_NE(screen, nullptr);
  DailyMissionRow* row = screen->rows[0].Get();
  // Copied before the claim, as the row may show another mission afterwards and the old type is
  // still needed for the lookup below.
  const std::string type = row->Type();
  EXPECT_FALSE(row->claimButton->IsInteractable());
  // Finishes the mission without the test having to know its target, which depends on the mission
  // drawn.
  DailyMissionManager::Instance().ActiveMissions().find(type)->second->SkipMission();
  Settle();
  EXPECT_TRUE(row->claimButton->IsInteractable());
  // Some missions pay coins, some keys.
  auto wealth = [] { return Balance() + KeysCurrencyHandler::Instance().Balance(); };
  const int32_t before = wealth();
  Press(row->claimButton.Get());
  // The amount depends on which mission was drawn, so only a rise can be checked.
  EXPECT_GT(wealth(), before);
  EXPECT_FALSE(DailyMissionManager::Instance().ActiveMissions().count(type));
  // The claimed type is gone but the size is still three, so a replacement has been drawn.
  EXPECT_EQ(DailyMissionManager::Instance().ActiveMissions().size(), 3u);
}

TEST_F(FeaturesHubTest, IncomeWaitsInItsPopupAndIsPaidOnceHoweverOftenItShows) {
  // Exactly the price of the income card: the balance is 0 once it is bought.
  MainMoneyHandler::Instance().AddResource(200);
  FeaturesHubScreen* hub = OpenHub();
  Press(hub->Entry(HubFeatures::Idle)->Button.Get());
  auto* idle = screens->GetCurrentScreen<IdleScreen>();
  ASSERT_NE(idle, nullptr);
  Press(idle->idleCards[0]->button.Get());  // the income card is the first
  EXPECT_EQ(Balance(), 0);
  Press(idle->closeButton.Get());

  eng::DeviceClock::Advance(5 * 3600);
  EXPECT_TRUE(BadgeShown(hub, HubFeatures::Idle));
  // `paid` is the change in balance over one whole visit. Five hours away bring 50, and a watched
  // video makes that 3 × 50 = 150.
  struct Row {
    bool watch;
    bool pressVideo;
    int32_t paid;
  };
  // The plain collect; the video refused (the offer stays, then the plain collect); the video watched.
  for (const Row& row : {Row{true, false, 50}, Row{false, true, 50}, Row{true, true, 150}}) {
    SCOPED_TRACE(std::to_string(row.watch) + std::to_string(row.pressVideo));
    ads->watch = row.watch;
    // Read before the popup opens, so a payment made on showing would be counted as well as one
    // made on collecting.
    const int32_t before = Balance();
    Press(hub->Entry(HubFeatures::Idle)->Button.Get());
    IdleController::Instance().CheckIdlePopup();  // a second showing must not pay twice
    Settle();
    auto* popup = screens->GetScreen<IdlePopUp>();
    ASSERT_TRUE(popup->IsActive());
    // Still 50 after the second showing: the income has not been added up twice.
    EXPECT_EQ(popup->incomeText->GetText(), "+ 50");
    if (row.pressVideo) {
      Press(popup->collectIncreaseButton.Get());
    }
    // A watched video has closed the popup by now. After a refused one it is still open, and the
    // row goes on to the plain collect.
    if (popup->IsActive()) {
      // The plain collect waits before it can be pressed.
      EXPECT_FALSE(popup->collectButton->IsInteractable());
      // Long enough for the plain collect to fade in fully and accept a press; the usual thirty
      // frames are not.
      Settle(200);
      EXPECT_FLOAT_EQ(popup->noThanksButtonCanvasGroup->Alpha(), 1.0f);
      Press(popup->collectButton.Get());
    }
    EXPECT_FALSE(popup->IsActive());
    EXPECT_EQ(Balance() - before, row.paid);
    Press(screens->GetCurrentScreen<IdleScreen>()->closeButton.Get());
    // Earns the next row its own 50, since this row has collected what was waiting.
    eng::DeviceClock::Advance(5 * 3600);
  }
}

TEST_F(FeaturesHubTest, KeysBuyAVisitToTheChestRoomWhereEveryChestPays) {
  FeaturesHubScreen* hub = OpenHub();
  Press(hub->Entry(HubFeatures::Chests)->Button.Get());
  auto* room = screens->GetScreen<ChestRoomScreen>();
  // The room may not exist yet or may exist unopened; both mean that too few keys opened nothing.
  // The hub's text gives the reason instead.
  EXPECT_FALSE(room && room->IsActive());
  EXPECT_NE(hub->_infoText->GetText().find("Keys: 0 of 3"), std::string::npos) << hub->_infoText->GetText();

  // One more than the price of three, which shows that the spare key is taken too.
  KeysCurrencyHandler::Instance().AddResource(4);
  EXPECT_TRUE(BadgeShown(hub, HubFeatures::Chests));
  Press(hub->Entry(HubFeatures::Chests)->Button.Get());
  room = screens->GetScreen<ChestRoomScreen>();
  ASSERT_TRUE(room->IsActive());
  EXPECT_EQ(KeysCurrencyHandler::Instance().Balance(), 0);  // every key goes in
  EXPECT_EQ(room->_bestRewardText->GetText(), "500");

  // Runs on across the batches, from 0 to 8, so each press in the inner loop meets a chest not
  // opened before.
  int opened = 0;
  auto wealth = [] { return Balance() + KeysCurrencyHandler::Instance().Balance(); };
  for (int batch = 0; batch < 3; ++batch) {
    SCOPED_TRACE(batch);
    for (int i = 0; i < 3; ++i) {
      const int32_t before = wealth();
      Press(room->_chestRoomElements[size_t(opened++)]->_button.Get());
      EXPECT_GT(wealth(), before);
    }
    // Pressing an opened chest again gives nothing.
    const int32_t before = wealth();
    // Pressed directly, because the helper would fail the test if the opened chest's button were
    // disabled.
    room->_chestRoomElements[0]->_button->Press();
    Settle();
    EXPECT_EQ(wealth(), before);
    // A watched video gives the keys for the next three chests. After the third batch all nine are
    // open, so no more are asked for.
    if (batch < 2) Press(room->_rewardedKeysButton.Get());
  }
  // A lower bound, because the other chests pay coins or keys on top of the best reward.
  EXPECT_GE(Balance(), 500);  // the best reward came with the last batch
  ASSERT_TRUE(room->_continueButton->IsInteractable());
  Press(room->_continueButton.Get());
  EXPECT_FALSE(room->IsActive());
  EXPECT_FALSE(ChestRoomManager::Instance().IsVisitRunning());
}

TEST_F(FeaturesHubTest, TheRatePromptComesAfterEnoughPlayAndFiveStarsOpenTheStorePage) {
  // The flag is global to the device, so its old value is kept and put back on the last line.
  const bool wasHeadless = eng::Device::IsHeadless();
  eng::Device::SetHeadless(true);  // the store page is logged, not opened
  RateManager& rate = RateManager::Instance();
  EXPECT_FALSE(rate.TryShowRatePopup());  // no play yet
  // Written straight to the save, after the manager was created and had refused once, so the play
  // time has to be read anew at each try. 11 × 60 is 660 seconds.
  eng::SaveStore::Shared().Save<float>("IngameTimeSeconds", 11 * 60.0f);
  ASSERT_TRUE(rate.TryShowRatePopup());
  Settle();
  auto* popup = screens->GetScreen<RatePopup>();
  ASSERT_TRUE(popup->IsActive());
  ASSERT_EQ(popup->Stars().size(), 5u);
  EXPECT_EQ(rate.ShowsCount(), 1);

  // Capturing from here to the end lets the later checks cover every press made up to that point.
  eng::LogCapture log;
  popup->_rateButton->Press();  // before a star: nothing
  Settle();
  EXPECT_TRUE(popup->IsActive());
  Press(popup->closeButtons[0].Get());
  EXPECT_FALSE(popup->IsActive());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "rate_us"));
  EXPECT_FALSE(rate.IsGameRated());
  EXPECT_FALSE(rate.CanShow());  // a day must pass
  eng::DeviceClock::Advance(24 * 3600);
  ASSERT_TRUE(rate.TryShowRatePopup());
  Settle();
  // Stars count from 0, so index 3 is the fourth star, and index 4 further down is the fifth.
  Press(popup->Stars()[3]->_startButton.Get());
  Press(popup->_rateButton.Get());
  EXPECT_TRUE(rate.IsGameRated());
  EXPECT_FALSE(log.Contains(eng::LogLevel::Info, "play.google.com"));  // four stars: no store page
  // Twice the wait that was enough before, so the refusal comes from the rating and not from the
  // clock.
  eng::DeviceClock::Advance(48 * 3600);
  EXPECT_FALSE(rate.CanShow());  // rated: never again

  // Clearing the flag allows a third showing, which makes the count 3: the first, the one a day
  // later and this one.
  rate.SetIsGameRated(false);
  ASSERT_TRUE(rate.TryShowRatePopup());
  Settle();
  Press(popup->Stars()[4]->_startButton.Get());
  Press(popup->_rateButton.Get());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "play.google.com"));
  EXPECT_TRUE(rate.IsGameRated());
  EXPECT_EQ(rate.ShowsCount(), 3);
  eng::Device::SetHeadless(wasHeadless);
}

TEST_F(FeaturesHubTest, TheRewardChoicePaysOneRewardOnce) {
  // The popup's info only points at these two rewards, so they are declared outside the loop and
  // outlive each popup that uses them.
  MainCurrencyRewardSO plain, better;
  plain.amountToAdd = 50;
  better.amountToAdd = 150;
  struct Row {
    const char* what;
    bool special, watch;
    int32_t paid;
    bool stillOpen;
  };
  // A refused video pays nothing and leaves the popup open with both buttons, so the player can
  // still choose.
  const Row rows[] = {{"the plain reward", false, true, 50, false},
                      {"the better one, video watched", true, true, 150, false},
                      {"the better one, video refused", true, false, 0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ads->watch = row.watch;
    auto info = std::make_shared<RewardPopupChooseRewardInfo>();
    info->mainReward = &better;
    info->defaultReward = &plain;
    auto* popup = screens->ShowPopup<RewardPopupChooseReward>(info);
    Settle();
    ASSERT_TRUE(popup && popup->IsActive());
    EXPECT_EQ(popup->mainRewardTexts[0]->GetText(), "150");
    ChooseRewardPanelBase* panel = popup->chooseRewardPanelBase.Get();
    ClaimRewardButton* pressed = (row.special ? panel->specialClaim : panel->defaultClaim).Get();
    const int32_t before = Balance();
    // No frame passes between the two taps, so the second arrives before the popup has had time to
    // close.
    pressed->claimButton->Press();
    pressed->claimButton->Press();  // a second tap pays nothing more
    Settle();
    EXPECT_EQ(Balance() - before, row.paid);
    EXPECT_EQ(popup->IsActive(), row.stillOpen);
    // After a claim neither button can pay again.
    EXPECT_EQ(panel->specialClaim->IsShown(), row.stillOpen);
    EXPECT_EQ(panel->defaultClaim->IsShown(), row.stillOpen);
    // The refused row leaves the popup up, so it is hidden by hand.
    if (popup->IsActive()) screens->HidePopup(popup);
    Settle();
  }
}

TEST_F(FeaturesHubTest, TheWheelsPrizeIsTakenThroughTheRewardChoice) {
  FeaturesHubScreen* hub = OpenHub();
  EXPECT_TRUE(BadgeShown(hub, HubFeatures::Wheel));
  Press(hub->Entry(HubFeatures::Wheel)->Button.Get());
  auto* wheel = screens->GetCurrentScreen<WheelScreen>();
  ASSERT_NE(wheel, nullptr);
  // The argument picks where the wheel stops, which makes the prize known in advance.
  ASSERT_TRUE(wheel->TrySpin(1));  // the free spin of the day, onto the 50 coins
  // Checked with no frame in between: the badge goes when the free spin is used, not when the
  // wheel stops.
  EXPECT_FALSE(BadgeShown(hub, HubFeatures::Wheel));
  // Enough frames for the wheel to come to rest and for the reward choice to open.
  Settle(1200);
  EXPECT_FALSE(wheel->wheel->IsSpinning());
  auto* popup = screens->GetScreen<RewardPopupChooseReward>();
  ASSERT_TRUE(popup->IsActive());
  Press(popup->chooseRewardPanelBase->specialClaim->claimButton.Get());
  EXPECT_EQ(Balance(), 100);  // doubled for the video
  // The next spin costs a video.
  ads->watch = false;
  EXPECT_FALSE(wheel->TrySpin(1));
  EXPECT_FALSE(wheel->wheel->IsSpinning());

  // A spin still turning when the player leaves pays all the same.
  ads->watch = true;
  ASSERT_TRUE(wheel->TrySpin(1));
  // Only a few frames, so the wheel is still turning when the screen is closed.
  Settle(5);
  Press(wheel->closeButton.Get());
  EXPECT_NE(screens->GetCurrentScreen<FeaturesHubScreen>(), nullptr);
  Settle(1200);
  ASSERT_TRUE(popup->IsActive());
  Press(popup->chooseRewardPanelBase->defaultClaim->claimButton.Get());
  // 100 from the first prize plus 50, as the plain claim does not double it.
  EXPECT_EQ(Balance(), 150);
}

TEST_F(FeaturesHubTest, TheGameSchedulesItsTwoReminders) {
  MetaNotifications& reminders = MetaNotifications::Instance();
  // Keyed by category, so the comparison does not depend on the order of the schedule.
  auto scheduled = [] {
    std::map<std::string, std::string> byCategory;
    for (const auto& e : DesktopNotificationRegistrar().Schedule()) byCategory[e.category] = e.fireDate.ToText();
    return byCategory;
  };
  // Nothing bought: only the daily reward, which waits today, is announced for tomorrow morning.
  EXPECT_EQ(scheduled(), (std::map<std::string, std::string>{{"daily_reward_ready", "2027-01-03T09:00:00"}}));
  // Claiming today leaves this reminder at 09:00 tomorrow, the same time as while the reward was
  // waiting.
  DailyRewardManager::Instance().RewardClaimed();
  MainMoneyHandler::Instance().AddResource(200);
  IdleController::Instance().CardOf(IdleTypes::IdleMoneys)->TryBuyCard();
  reminders.Reschedule();
  // The card was bought at 10:00 on the pinned clock, and its income is full 24 hours later. Both
  // reminders are expected only after Reschedule has run with the card owned.
  EXPECT_EQ(scheduled(), (std::map<std::string, std::string>{{"daily_reward_ready", "2027-01-03T09:00:00"},
                                                             {"idle_income_full", "2027-01-03T10:00:00"}}));
}

TEST_F(FeaturesHubTest, PlayersInListedCountriesAcceptThePolicyOnceOthersPassAtOnce) {
  PrivacyPolicyManager& privacy = PrivacyPolicyManager::Instance();
  int accepted = 0;
  auto counted = privacy.OnAccepted.Add([&] { ++accepted; });
  auto* popup = screens->GetScreen<PrivacyPolicyPopup>();

  // "US" stands for the countries not listed: the acceptance is announced at once and no popup
  // opens.
  eng::Device::SetRegionOverride("US");
  privacy.CheckPrivacyPolicy();
  Settle();
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(popup->IsActive());
  EXPECT_FALSE(eng::SaveStore::Shared().HasKey(PrivacyPolicyManager::AcceptStorageKey));  // asked again next time

  // "DE" is a listed country. The popup opens and the count stays at 1 until the player has
  // accepted.
  eng::Device::SetRegionOverride("DE");
  privacy.CheckPrivacyPolicy();
  Settle();
  ASSERT_TRUE(popup->IsActive());
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(popup->acceptButton->IsInteractable());
  EXPECT_FALSE(popup->deleteDataButton->GetNode().ActiveSelf());  // consent first
  // The button follows the toggle both ways, so ticking it once and clearing it again does not
  // count as consent.
  popup->acceptToggle->SetIsOn(true);
  EXPECT_TRUE(popup->acceptButton->IsInteractable());
  popup->acceptToggle->SetIsOn(false);
  EXPECT_FALSE(popup->acceptButton->IsInteractable());
  popup->acceptToggle->SetIsOn(true);
  Press(popup->acceptButton.Get());
  EXPECT_FALSE(popup->IsActive());
  EXPECT_EQ(accepted, 2);
  EXPECT_TRUE(privacy.IsAccepted());
  // With the acceptance stored, a check in a listed country announces it at once, without the
  // popup; hence the third count.
  privacy.CheckPrivacyPolicy();
  EXPECT_EQ(accepted, 3);
  // The region override is global too; nullopt removes it for the tests that follow.
  eng::Device::SetRegionOverride(std::nullopt);
}

TEST_F(FeaturesHubTest, DeletingTheDataResetsTheLiveStoresAndWritesNothingBack) {
  // Coins, keys, the daily reward and the consent are all changed first, so each check after the
  // deletion can tell a reset from a value that was at its start all along.
  MainMoneyHandler::Instance().AddResource(500);
  KeysCurrencyHandler::Instance().AddResource(2);
  DailyRewardManager::Instance().RewardClaimed();
  // The popup hides its delete button until the policy is accepted, so consent has to come before
  // the press below.
  PrivacyPolicyManager::Instance().SetIsAccepted(true);
  Settle();
  FeaturesHubScreen* hub = OpenHub();
  Press(hub->Entry(HubFeatures::Privacy)->Button.Get());
  auto* popup = screens->GetScreen<PrivacyPolicyPopup>();
  ASSERT_TRUE(popup->IsActive());
  MainMoneyHandler::Instance().AddResource(1);  // a change not saved yet must not come back
  Press(popup->deleteDataButton.Get());
  Settle(60);
  // Read from the running managers without a restart: the values in memory must be reset, not only
  // the files.
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(KeysCurrencyHandler::Instance().Balance(), 0);
  EXPECT_FALSE(PrivacyPolicyManager::Instance().IsAccepted());
  EXPECT_EQ(DailyRewardManager::Instance().PlayerData().nextToReceiveIndex, 0);
  EXPECT_TRUE(DailyRewardManager::Instance().HasRewardToClaim());
  // The name's first letter is written as escaped bytes, not as a plain C. A plain C would name
  // another file, and this check would then pass whatever had been deleted.
  EXPECT_FALSE(eng::SaveStore::Shared().HasFile("\xD0\xA1urrenciesData.es3"));
  // The default of -1 tells a missing entry from a stored balance of 0.
  EXPECT_EQ(eng::SaveStore::Shared().Load<int32_t>("CURRENCY_MAIN", -1, "\xD0\xA1urrenciesData.es3"), -1);
}

TEST_F(FeaturesHubTest, TheTuningMenuAddsMoneyOnlyForAWholeNumberWithinBounds) {
  MarketingManager& tuning = MarketingManager::Instance();
  EXPECT_FALSE(tuning.IsPanelShown());
  Press(tuning._marketingMenuElement->_button.Get());
  EXPECT_TRUE(tuning.IsPanelShown());
  // The toggles ran once at once with their defaults; the interface one hides every screen.
  auto* menuGroup = screens->GetScreen<MenuScreen>()->GetNode().GetComponent<eng::CanvasGroup>();
  EXPECT_FLOAT_EQ(menuGroup->Alpha(), 1.0f);
  // The cast is unchecked, so the control under this name has to be a toggle.
  auto* ui = static_cast<ToggleUiElement*>(tuning.Control("Ui visibility"));
  ui->_toggle->SetIsOn(false);
  EXPECT_FLOAT_EQ(menuGroup->Alpha(), 0.0f);
  ui->_toggle->SetIsOn(true);

  UiElementBase* money = tuning.Control("Add money");
  ASSERT_NE(money, nullptr);
  // Setting the value only fills the field; the money is added when the apply button is pressed.
  money->SetValue("250");
  Press(money->_applyButton.Get());
  EXPECT_EQ(Balance(), 250);
  // The whole text must be a number within the bounds.
  auto* field = static_cast<IntFieldElement*>(tuning.Element("Add money"));
  struct Row {
    const char* text;
    std::optional<int32_t> parsed;
  };
  // The upper bound is 1000000 itself, and one more is refused. 99999999999 does not fit in 32
  // bits, and a leading space or trailing letters spoil the whole text instead of being skipped.
  const Row rows[] = {{"250", 250}, {"12abc", std::nullopt}, {"", std::nullopt}, {"-5", std::nullopt},
                      {"99999999999", std::nullopt}, {"1000000", 1000000}, {" 7", std::nullopt}, {"1000001", std::nullopt}};
  for (const Row& row : rows) EXPECT_EQ(field->Parse(row.text), row.parsed) << row.text;
  eng::LogCapture log;
  money->SetValue("");
  Press(money->_applyButton.Get());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Can't parse value"));
  // The failed parse is logged and adds nothing, so the 250 from before is unchanged.
  EXPECT_EQ(Balance(), 250);

  // Hidden, the floating button still answers.
  UiElementBase* visibility = tuning.Control("Menu button visibility");
  // Only the alpha goes to 0. The Press helper further down also checks that the button is still
  // interactable, so the panel can be opened again.
  static_cast<ToggleUiElement*>(visibility)->_toggle->SetIsOn(false);
  EXPECT_FLOAT_EQ(tuning._marketingMenuElement->_canvasGroup->Alpha(), 0.0f);
  Press(tuning._closeButton.Get());
  EXPECT_FALSE(tuning.IsPanelShown());
  Press(tuning._marketingMenuElement->_button.Get());
  EXPECT_TRUE(tuning.IsPanelShown());

  // Every level offered can be found again.
  const std::vector<std::string> levels = MarketingManager::ChoosableLevels();
  // Keeps the loop below from passing on an empty or very short list.
  EXPECT_GE(levels.size(), 10u);
  LocationsSettings* settings = LevelsManager::Instance().GetLocationsSettings();
  for (const std::string& name : levels) {
    LocationInfo* location = nullptr;
    EXPECT_NE(settings->LevelInfoByName(name, &location), nullptr) << name;
  }
}

}  // namespace
}  // namespace game::testing
