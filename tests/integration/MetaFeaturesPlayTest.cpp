// The features between the levels played as a player plays them: the shipped game booted
// twice on consecutive days, every press a tap of the injected pointer where the button is
// on screen, and the save files read after each run.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/KeysCurrencyHandler.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "game/meta/chests/ChestRoomScreen.h"
#include "game/meta/daily/DailyRewardScreen.h"
#include "game/meta/hub/FeaturesHubScreen.h"
#include "game/meta/idle/IdleScreens.h"
#include "game/meta/rewards/RewardPopups.h"
#include "game/meta/wheel/WheelScreen.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "tests/integration/GameRun.h"

namespace game::testing {
namespace {

// Boots the shipped game twice against the same save files, with the device clock pinned to a
// different day each time. The clock is set before each GameRun is built, so start-up already sees
// the pinned time. Presses go through Tap, which turns a button's rectangle into a screen point
// and injects the pointer there; OpenHub has to come before the first HubButton tap of a run. The
// saves are read after a run's scope has closed, and they are what links the two days.
class MetaFeaturesPlayTest : public GameRunTest {
 protected:
  // The clock override is static state, so it would outlive this test. Clearing it in the
  // destructor also covers a test that an ASSERT ended early.
  ~MetaFeaturesPlayTest() override { eng::DeviceClock::ClearOverride(); }

  // One tap (down, a frame, up) at the button's centre on screen, then a settle.
  static void Tap(eng::TestWorld& world, eng::Button* button, int settle = 40) {
    // A failed ASSERT returns from Tap alone; the calling test carries on with its next line.
    ASSERT_NE(button, nullptr);
    // The wait's result is dropped: if the button is not ready within 300 frames the tap goes out
    // anyway, and the caller's next check has to catch it.
    world.StepUntil([&] { return button->IsInteractable() && button->GetNode().ActiveInHierarchy(); }, 300);
    auto* rect = button->GetNode().GetComponent<eng::RectTransform>();
    eng::Canvas* canvas = rect->RootCanvas();
    eng::UiRect r = rect->CanvasRect();
    // The centre is the mean of the two converted corners: (100, 200) and (300, 260) on screen
    // give (200, 230).
    const glm::vec2 at = 0.5f * (canvas->CanvasToScreen(r.min) + canvas->CanvasToScreen(r.max));
    eng::InputInjector inject(eng::Input::Of(world));
    // Down and up fall in separate frames, so the game gets a frame with the pointer held.
    inject.PointerDown(at);
    world.Step(1);
    inject.PointerUp(at);
    world.Step(settle);
  }
  static ScreensManager& Screens() { return ScreensManager::Instance(); }
  static eng::Button* HubButton(std::string_view feature) {
    return Screens().GetScreen<FeaturesHubScreen>()->Entry(feature)->Button.Get();
  }
  static void OpenHub(eng::TestWorld& world) {
    // The menu may still be behind a start-up animation or a popup, so up to 600 frames are
    // allowed before the tap.
    world.StepUntil([] { return Screens().GetCurrentScreen<MenuScreen>() != nullptr; }, 600);
    Tap(world, Screens().GetScreen<MenuScreen>()->_featuresButton.Get());
    ASSERT_NE(Screens().GetCurrentScreen<FeaturesHubScreen>(), nullptr);
  }
  static eng::SaveStore& Store() { return eng::SaveStore::Shared(); }
};

TEST_F(MetaFeaturesPlayTest, TwoDaysOfFeaturesThroughThePointerLeaveTheirMarkInTheSaves) {
  int32_t balanceAfterDayOne = 0;
  {
    eng::DeviceClock::SetOverride(*eng::DateTime::Parse("2027-01-02T10:00:00"));
    GameRun run;
    eng::TestWorld& world = *run.world;
    OpenHub(world);

    Tap(world, HubButton(HubFeatures::Daily));
    Tap(world, Screens().GetScreen<BaseDailyRewardScreen>()->claimButton.Get());
    EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 50);

    // Coins and keys as levels would have paid them.
    MainMoneyHandler::Instance().AddResource(300);
    KeysCurrencyHandler::Instance().AddResource(3);
    // The hub is not reopened between features: Tap waits until this hub button is active and
    // interactable again after the previous screen closes.
    Tap(world, HubButton(HubFeatures::Idle));
    auto* idle = Screens().GetCurrentScreen<IdleScreen>();
    ASSERT_NE(idle, nullptr);
    Tap(world, idle->idleCards[0]->button.Get());  // the income card
    Tap(world, idle->closeButton.Get());

    Tap(world, HubButton(HubFeatures::Chests));
    auto* room = Screens().GetScreen<ChestRoomScreen>();
    ASSERT_TRUE(room->IsActive());
    // Coins and keys are summed, so the check holds whichever of the two the chests pay, provided
    // the gain exceeds whatever is spent.
    const int32_t beforeChests = MainMoneyHandler::Instance().Balance() + KeysCurrencyHandler::Instance().Balance();
    for (int i = 0; i < 3; ++i) Tap(world, room->_chestRoomElements[size_t(i)]->_button.Get());
    EXPECT_GT(MainMoneyHandler::Instance().Balance() + KeysCurrencyHandler::Instance().Balance(), beforeChests);
    Tap(world, room->_noThanksButton.Get());
    EXPECT_FALSE(room->IsActive());

    Tap(world, HubButton(HubFeatures::Wheel));
    auto* wheel = Screens().GetCurrentScreen<WheelScreen>();
    ASSERT_NE(wheel, nullptr);
    const int32_t beforeSpin = MainMoneyHandler::Instance().Balance() + KeysCurrencyHandler::Instance().Balance();
    Tap(world, wheel->spinButton.Get());
    auto* prize = Screens().GetScreen<RewardPopupChooseReward>();
    // The spin has to play out before the prize shows, hence the long limit; the ASSERT below
    // reports a timeout.
    world.StepUntil([&] { return prize->IsActive(); }, 1500);
    ASSERT_TRUE(prize->IsActive());
    Tap(world, prize->chooseRewardPanelBase->defaultClaim->claimButton.Get());
    EXPECT_GT(MainMoneyHandler::Instance().Balance() + KeysCurrencyHandler::Instance().Balance(), beforeSpin);
    balanceAfterDayOne = MainMoneyHandler::Instance().Balance();
    world.Step(2);
  }
  // The default of -1 tells a missing key from a stored value; one claim moves the index to 1.
  EXPECT_EQ(Store().Load<int32_t>("NEXT_TO_RECEIVE_INDEX", -1, "DailyRewardPlayerData.es3"), 1);
  EXPECT_EQ(Store().Load<int32_t>("idle_level_Moneys", -1, "IdleData.es3"), 1);
  EXPECT_TRUE(Store().HasKey("wheel_last_free_spin"));

  {
    // The next day, five hours after the income card was bought.
    eng::DeviceClock::SetOverride(*eng::DateTime::Parse("2027-01-03T15:00:00"));
    GameRun run;
    eng::TestWorld& world = *run.world;
    // Checked before anything is collected, so a payment made twice or lost between the runs shows
    // here.
    EXPECT_EQ(MainMoneyHandler::Instance().Balance(), balanceAfterDayOne);
    // Back after more than a day: the income waits in its popup at once.
    auto* popup = Screens().GetScreen<IdlePopUp>();
    world.StepUntil([&] { return popup->IsActive(); }, 120);
    ASSERT_TRUE(popup->IsActive());
    EXPECT_EQ(popup->incomeText->GetText(), "+ 240");  // 29 hours away, paid for 24 at 10 an hour
    Tap(world, popup->collectButton.Get());
    EXPECT_FALSE(popup->IsActive());
    EXPECT_EQ(MainMoneyHandler::Instance().Balance(), balanceAfterDayOne + 240);

    OpenHub(world);
    Tap(world, HubButton(HubFeatures::Daily));
    Tap(world, Screens().GetScreen<BaseDailyRewardScreen>()->claimButton.Get());
    EXPECT_EQ(MainMoneyHandler::Instance().Balance(), balanceAfterDayOne + 240 + 75);
    world.Step(2);
  }
  EXPECT_EQ(Store().Load<int32_t>("NEXT_TO_RECEIVE_INDEX", -1, "DailyRewardPlayerData.es3"), 2);
  // Collecting stamps the pinned time of day two, which also restarts the income period; a missing
  // key would give DateTime::Min instead.
  EXPECT_EQ(Store().Load("last_receive_income_time", eng::DateTime::Min(), "IdleData.es3").ToText(), "2027-01-03T15:00:00");
}

}  // namespace
}  // namespace game::testing
