// The skin screens in the running game: the shop's purchases, videos and random unlock, and
// the win screen's progress towards a skin with its offer.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/render/RenderTexture.h"
#include "game/characters/CharacterSkinController.h"
#include "game/core/GameStateManager.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelProbe.h"
#include "game/levels/LevelsManager.h"
#include "game/skins/CommonProgressSkinScreen.h"
#include "game/skins/DefaultSkinResourceHandler.h"
#include "game/skins/ProgressSkinUiController.h"
#include "game/skins/ShopScreen.h"
#include "game/skins/ShopSkinButton.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/integration/GameRun.h"

namespace game::testing {
namespace {

// Scope guard that makes the local ad network answer its ads as watched while it lives. The
// destructor clears the override, so the choice does not leak into the next test. Declare it
// before the GameRun, as both tests here do, so that it is destroyed after the run.
struct WatchedAds {
  WatchedAds() { eng::LocalAdNetwork::SetAutoAnswerOverride(eng::AdAutoAnswer::Watched); }
  ~WatchedAds() { eng::LocalAdNetwork::SetAutoAnswerOverride(std::nullopt); }
};

class SkinScreensTest : public GameRunTest {
 protected:
  static DefaultSkinResourceHandler& Store() { return DefaultSkinResourceHandler::Instance(); }
  // Linear search over the store's skins, skipping null entries. An unknown id gives null, and the
  // tests dereference the result directly, so pass only ids that the store holds.
  static DefaultSkinReward* Skin(const std::string& id) {
    for (const auto& skin : Store().AvailableSkins())
      if (skin && skin->Id() == id) return skin.Get();
    return nullptr;
  }
  // A screen may still be active while it is hiding, so both flags are checked. A null screen
  // counts as not shown.
  static bool Shown(ScreenBase* screen) { return screen && screen->IsActive() && !screen->IsHiding(); }
  // Opens the shop from the menu as its button does.
  static ShopScreen* OpenShop(GameRun& run) {
    auto* menu = ScreensManager::Instance().GetScreen<MenuScreen>();
    // EXPECT rather than ASSERT, because gtest's fatal macros return without a value and this
    // helper returns a pointer. The caller has to check that pointer itself.
    EXPECT_TRUE(run.world->StepUntil([&] { return Shown(menu); }, 120));
    GameStateManager::Instance().SetGameState(GameState::Shop);
    auto* shop = ScreensManager::Instance().GetScreen<ShopScreen>();
    EXPECT_TRUE(run.world->StepUntil([&] { return Shown(shop); }, 120));
    return shop;
  }
  static bool Unblocked(GameRun& run) {
    return run.world->StepUntil([] { return !ProbeScreens().Blocked; }, 60 * 20);
  }
};

TEST_F(SkinScreensTest, TheShopBuysWithCoinsCountsVideosAndWearsOwnedSkins) {
  WatchedAds watched;
  GameRun run;
  ShopScreen* shop = OpenShop(run);
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->Buttons().size(), Store().AvailableSkins().size());
  MainMoneyHandler& money = MainMoneyHandler::Instance();
  // Brings the balance to exactly 399 whatever the run started with: from 50, for example, it adds
  // -50 + 399 = 349.
  money.AddResource(-money.Balance() + 399);
  ShopSkinButton* tophat = shop->ButtonOf("tophat");
  ASSERT_TRUE(tophat);
  EXPECT_EQ(tophat->PanelText(), "400");
  shop->Tap(*tophat);  // one coin short
  EXPECT_EQ(Skin("tophat")->CurrentSkinState(), SkinState::Locked);
  EXPECT_EQ(money.Balance(), 399);
  // The missing coin makes 400, the exact price, so the same tap now succeeds, leaves 0 and puts
  // the skin on at once.
  money.AddResource(1);
  shop->Tap(*tophat);
  EXPECT_EQ(Skin("tophat")->CurrentSkinState(), SkinState::Used);
  EXPECT_EQ(money.Balance(), 0);

  ShopSkinButton* gold = shop->ButtonOf("gold");
  ASSERT_TRUE(gold);
  // Seeded with the text before any video, so that counts.back() is always the last text seen and
  // the wait below can tell when it changes.
  std::vector<std::string> counts{gold->PanelText()};
  for (int i = 0; i < 3; ++i) {
    // A video has to be loaded before each tap, including after the previous one was used up.
    ASSERT_TRUE(run.world->StepUntil([] { return ProbeScreens().VideoReady; }, 60 * 20)) << "no video loaded";
    shop->Tap(*gold);
    ASSERT_TRUE(run.world->StepUntil([&] { return gold->PanelText() != counts.back(); }, 60 * 20)) << "video " << i;
    counts.push_back(gold->PanelText());
  }
  // One text from before the videos and one after each of the three. The last is empty because the
  // skin is owned by then and there is nothing left to count.
  EXPECT_EQ(counts, (std::vector<std::string>{"0/3", "1/3", "2/3", ""}));
  EXPECT_EQ(Skin("gold")->CurrentSkinState(), SkinState::Used) << "the third video grants and wears it";

  // The third video left gold worn, so this tap has to switch the worn skin back to tophat without
  // another purchase.
  shop->Tap(*shop->ButtonOf("tophat"));  // owned: worn at once
  EXPECT_EQ(Store().UsedSkin(), "tophat");
  shop->Tap(*shop->ButtonOf("alien"));  // won by progress only: a tap does nothing
  EXPECT_EQ(Skin("alien")->CurrentSkinState(), SkinState::Locked);

  shop->CloseShop();
  auto* menu = ScreensManager::Instance().GetScreen<MenuScreen>();
  EXPECT_TRUE(run.world->StepUntil([&] { return Shown(menu); }, 120)) << "closing goes back to the menu";
}

TEST_F(SkinScreensTest, TheRandomUnlockSearchesTheLockedSkinsAndLandsOnOne) {
  struct Case {
    int locked;
    // Whether the same button may flash twice in a row. It has no effect for one locked skin,
    // where there are no flashes to compare.
    bool repeatsAllowed;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}, Case{5, false}}) {
    SCOPED_TRACE(c.locked);
    eng::testing::TempFolder data;  // each case from a fresh install
    // Set before the GameRun is created, so that the game starts on the empty folder. The run is
    // also destroyed before the folder, being declared after it.
    eng::DataFolder::SetOverride(data.Path());
    GameRun run;
    ShopScreen* shop = OpenShop(run);
    ASSERT_TRUE(shop);
    // Own everything but the last `locked` skins.
    const auto& skins = Store().AvailableSkins();
    std::set<std::string> locked;
    for (size_t i = 0; i < skins.size(); ++i) {
      // With 12 skins and 5 locked, indices 7 to 11 stay locked. Adding to i, rather than
      // subtracting from the unsigned size, cannot wrap round when there are fewer skins than
      // `locked`.
      if (i + static_cast<size_t>(c.locked) >= skins.size())
        locked.insert(skins[i]->Id());
      else
        skins[i]->Collect();
    }
    // The skins were collected directly rather than through the shop, so its buttons are brought
    // up to date before the unlock.
    shop->RefreshAll();
    MainMoneyHandler::Instance().AddResource(5000);
    // Read after the coins are added, so the check holds for any starting balance. The 500 is
    // expected to be gone right after the click, before the search ends.
    const int32_t before = MainMoneyHandler::Instance().Balance();
    shop->UnlockRandomClicked();
    EXPECT_EQ(MainMoneyHandler::Instance().Balance(), before - 500);
    ASSERT_TRUE(run.world->StepUntil([&] { return !shop->IsSearching(); }, 60 * 20));
    const auto& flashes = shop->LastSearch();
    if (c.locked == 1) {
      EXPECT_TRUE(flashes.empty()) << "one locked skin is granted without a search";
    } else {
      EXPECT_EQ(flashes.size(), 14u);
      for (size_t i = 1; i < flashes.size(); ++i)
        if (!c.repeatsAllowed) {
          EXPECT_NE(flashes[i], flashes[i - 1]) << "flash " << i;
        }
      // The set was filled before the unlock, so it still contains the skin that has just been
      // won.
      for (ShopSkinButton* flashed : flashes) EXPECT_EQ(locked.count(flashed->Skin()->Id()), 1u);
    }
    DefaultSkinReward* worn = Store().UsedSkinReward();
    ASSERT_TRUE(worn);
    EXPECT_EQ(locked.count(worn->Id()), 1u) << "it lands on a locked skin and wears it";
    if (!flashes.empty()) {
      // The search has to stop on the prize: the last button flashed is the skin now worn.
      EXPECT_EQ(flashes.back()->Skin(), worn);
    }
    // Exactly one skin changes hands: from 5 locked, 4 remain.
    EXPECT_EQ(Store().NotPurchasedSkins().size(), locked.size() - 1);
  }
}

// Wins the current level on the spot and takes the reward.
void WinAndTake(GameRun& run) {
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(StartLevel(*run.world));
  LevelBase* level = LevelsManager::Instance().CurrentLevel();
  level->SetFinishedCharactersCount(4);
  level->FinishLevel(true);
  auto* win = ScreensManager::Instance().GetScreen<FinishWinScreen>();
  ASSERT_TRUE(run.world->StepUntil([&] { return win->IsActive() && !win->IsHiding(); }, 300));
}

TEST_F(SkinScreensTest, AFullBarOffersTheSkinAndSkippingDropsItsProgress) {
  GameRun run;
  DefaultSkinReward* skin = Store().GetProgressSkin();
  ASSERT_TRUE(skin);
  // Starts the skin at 80 percent, so that a single win is enough to bring it to 100.
  skin->Collect({skin->Id(), {SkinGetType::PercentProgress, 80}}, false);
  WinAndTake(run);
  auto* win = ScreensManager::Instance().GetScreen<FinishWinScreen>();
  ProgressSkinUiController* bar = win->_skinUiController.Get();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->CurrentReward(), skin);
  EXPECT_FALSE(bar->IsCompleted()) << "complete only once the bar has filled";
  EXPECT_EQ(skin->GetSkinProgressInfo(SkinGetType::PercentProgress).Value, 100) << "the share is stored at once";
  ASSERT_TRUE(run.world->StepUntil([&] { return bar->IsCompleted(); }, 240));
  EXPECT_FLOAT_EQ(bar->Fill(), 1.0f);

  Press(win->_nextButton);
  auto* offer = ScreensManager::Instance().GetScreen<CommonProgressSkinScreen>();
  ASSERT_TRUE(run.world->StepUntil([&] { return Shown(offer); }, 600));
  EXPECT_EQ(offer->Reward(), skin);
  // Compares addresses: the figure must use the skin's own info object, not an equal copy.
  EXPECT_EQ(offer->FigureSkinController()->CurrentSkinInfo(), &skin->SkinInfo()) << "the figure wears the skin";
  run.world->Step(2);
  ASSERT_TRUE(offer->Preview());
  EXPECT_EQ(offer->Preview()->FramesDrawn(), 0u) << "headless nothing is drawn";
  EXPECT_EQ(ProbeCurrentLevel()->LevelName, "Level_1") << "the level waits for the offer";

  Press(offer->_skipButton);
  EXPECT_EQ(skin->GetSkinProgressInfo(SkinGetType::PercentProgress).Value, 0);
  EXPECT_EQ(skin->CurrentSkinState(), SkinState::Locked);
  EXPECT_NE(Store().LastProgressRewardId(), skin->Id()) << "the next win works on another skin";
  ASSERT_TRUE(run.world->StepUntil([] { return ProbeCurrentLevel()->WaitingForStart && !ProbeScreens().Blocked; }, 600));
  EXPECT_EQ(ProbeCurrentLevel()->LevelName, "Level_2");
}

TEST_F(SkinScreensTest, TakingTheOfferWithAVideoGrantsAndWearsTheSkin) {
  WatchedAds watched;
  GameRun run;
  DefaultSkinReward* skin = Store().GetProgressSkin();
  ASSERT_TRUE(skin);
  skin->Collect({skin->Id(), {SkinGetType::PercentProgress, 80}}, false);
  WinAndTake(run);
  auto* win = ScreensManager::Instance().GetScreen<FinishWinScreen>();
  ASSERT_TRUE(run.world->StepUntil([&] { return win->_skinUiController->IsCompleted(); }, 240));
  Press(win->_nextButton);
  auto* offer = ScreensManager::Instance().GetScreen<CommonProgressSkinScreen>();
  ASSERT_TRUE(run.world->StepUntil([&] { return Shown(offer); }, 600));
  Press(offer->_getButton);
  // The next level's name is the sign that the video was answered and the offer closed. The wait
  // is longer than the others because the ad plays within it.
  ASSERT_TRUE(run.world->StepUntil([] { return ProbeCurrentLevel()->LevelName == "Level_2"; }, 60 * 20));
  EXPECT_EQ(Store().UsedSkin(), skin->Id());
  // Granting the skin clears its progress too, just as skipping does.
  EXPECT_EQ(skin->GetSkinProgressInfo(SkinGetType::PercentProgress).Value, 0);
}

TEST_F(SkinScreensTest, AWinScreenLeftBeforeItsFillEndsKeepsTheProgressForTheNextWin) {
  GameRun run;
  DefaultSkinReward* skin = Store().GetProgressSkin();
  ASSERT_TRUE(skin);
  skin->Collect({skin->Id(), {SkinGetType::PercentProgress, 80}}, false);
  WinAndTake(run);
  auto* win = ScreensManager::Instance().GetScreen<FinishWinScreen>();
  ProgressSkinUiController* bar = win->_skinUiController.Get();
  ScreensManager::Instance().ShowScreen<GameScreen>();  // the win screen goes before the fill
  // The same 240 steps that the other tests allow for the bar to fill, so a fill still running
  // would have completed by now.
  run.world->Step(240);
  EXPECT_FALSE(bar->IsCompleted());
  EXPECT_EQ(bar->CurrentReward(), nullptr);
  EXPECT_EQ(skin->GetSkinProgressInfo(SkinGetType::PercentProgress).Value, 100) << "the full progress stays stored";
  // Unlike a skipped offer, the skin remains the last one progressed, with its 100 intact.
  EXPECT_EQ(Store().LastProgressRewardId(), skin->Id());
}

}  // namespace
}  // namespace game::testing
