// The hub's bonus level played as a player plays it: the hub button, the run steered by the
// pointer along the level's hint path, the reward meter stopped by a tap, the claim, and the
// main level back in the menu with the main progress untouched.
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/content/Resources.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/core/StatisticsManager.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelProbe.h"
#include "game/levels/LevelsManager.h"
#include "game/levels/common/CommonLevelsManager.h"
#include "game/levels/common/CommonLocationProgressUi.h"
#include "game/levels/common/CommonLocationsSettings.h"
#include "game/meta/bonus/BonusCommonLevel.h"
#include "game/meta/bonus/BonusLevelScreens.h"
#include "game/meta/hub/FeaturesHubScreen.h"
#include "game/meta/markers/WorldObjectConnectorUi.h"
#include "game/meta/progress/ProgressPieces.h"
#include "game/screens/MenuScreens.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "tests/integration/GameRun.h"

namespace game::testing {
namespace {

ScreensManager& Screens() { return ScreensManager::Instance(); }

// Waits up to 300 steps for the button to be both interactable and active in the hierarchy, then
// sends a real pointer press and release at its centre instead of calling the button directly. The
// `settle` steps afterwards give the screen change it triggers time to play before the caller
// looks at the result.
void Tap(eng::TestWorld& world, eng::Button* button, int settle = 40) {
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(world.StepUntil([&] { return button->IsInteractable() && button->GetNode().ActiveInHierarchy(); }, 300));
  auto* rect = button->GetNode().GetComponent<eng::RectTransform>();
  eng::Canvas* canvas = rect->RootCanvas();
  eng::UiRect r = rect->CanvasRect();
  // The rect is in canvas units and the pointer in screen units, so both corners are converted
  // first and then averaged to get the centre.
  const glm::vec2 at = 0.5f * (canvas->CanvasToScreen(r.min) + canvas->CanvasToScreen(r.max));
  eng::InputInjector inject(eng::Input::Of(world));
  inject.PointerDown(at);
  // The step between down and up puts the press and the release in separate frames, as a finger
  // would.
  world.Step(1);
  inject.PointerUp(at);
  world.Step(settle);
}

// Holds the finger down in the lower middle and leans it toward the next hint point.
void Steer(eng::InputInjector& inject, const LevelSnapshot& level, bool& down, size_t& next) {
  // Meant to be called once per step. `down` and `next` belong to the caller and carry the finger
  // state and the path position between calls, so a new run needs them back at false and 0.
  const glm::vec2 screen = eng::UiScreen::Size();
  const glm::vec2 press(0.5f * screen.x, 0.35f * screen.y);
  // Once the level stops playing or the drag area goes, a held finger is lifted once; later calls
  // then do nothing until play resumes.
  if (!level.Playing || !ProbeScreens().DragArea) {
    if (down) inject.PointerUp(press);
    down = false;
    return;
  }
  // The press takes a call of its own. Steering begins on the next one, and every move is measured
  // from this same press point.
  if (!down) {
    inject.PointerDown(press);
    down = true;
    return;
  }
  const auto& path = level.HintPath;
  if (path.empty()) return;
  // A point counts as reached within 2 units on the ground plane, or once it lies more than 0.5
  // behind the crowd in z. With the crowd at z = 10, a point at z = 9.4 is passed even if it is 5
  // units to the side, so the crowd never turns back for it. The loop below stops at the last
  // point, which stays the target.
  auto reached = [&](size_t i) {
    return glm::length(glm::vec2(path[i].x - level.CrowdPosition.x, path[i].z - level.CrowdPosition.z)) < 2.0f ||
           path[i].z < level.CrowdPosition.z - 0.5f;
  };
  while (next + 1 < path.size() && reached(next)) ++next;
  // World x becomes screen x and world z becomes screen y, so forward in the level is up on the
  // screen.
  glm::vec2 d(path[next].x - level.CrowdPosition.x, path[next].z - level.CrowdPosition.z);
  // The offset has a fixed length of a tenth of the screen width, whatever the distance to the
  // point. On a screen 1000 wide, d = (3, 4) has length 5, is scaled by 100 / 5 = 20 and gives
  // (60, 80). The check avoids dividing by zero when the crowd stands on the point; the pointer
  // then stays where it was.
  if (glm::length(d) > 1e-4f) inject.PointerMove(press + (0.1f * screen.x / glm::length(d)) * d);
}

// The bonus screen's markers of one connector type.
const TransformWorldObjectConnectorUiController* Markers(const BonusLevelHudPopup& hud, std::string_view type) {
  std::vector<TransformWorldObjectConnectorUiController*> controllers;
  hud.GetNode().GetComponentsInChildren(controllers, true);
  for (const auto* controller : controllers)
    if (controller->_type == type) return controller;
  // Null means that no controller has this type, so callers assert on the result before using it.
  return nullptr;
}

class BonusLevelPlayTest : public GameRunTest {};

TEST_F(BonusLevelPlayTest, TheHubsBonusLevelIsPlayedByPointerAndPaysItsMeteredRewardBackInTheMenu) {
  GameRun run;
  eng::TestWorld& world = *run.world;
  ASSERT_TRUE(world.StepUntil([] { return Screens().GetCurrentScreen<MenuScreen>() != nullptr; }, 600));
  StatisticsManager& stats = StatisticsManager::Instance();
  // The main progress is noted before the bonus is opened, to be compared once the menu is back.
  const int32_t mainLevel = stats.CurrentLocationLevelIndex();
  const int32_t mainWins = stats.CompletedLevelsCount();

  Tap(world, Screens().GetScreen<MenuScreen>()->_featuresButton.Get());
  ASSERT_NE(Screens().GetCurrentScreen<FeaturesHubScreen>(), nullptr);
  Tap(world, Screens().GetScreen<FeaturesHubScreen>()->Entry(HubFeatures::Bonus)->Button.Get());

  // Behind the transition the bonus level is built and running, with its strip and marker.
  ASSERT_TRUE(world.StepUntil([] { return CommonLevelsManager::Instance().IsPlaying() && ProbeScreens().DragArea; }, 600));
  EXPECT_EQ(LevelsManager::Instance().CurrentLevelName(), "CoinRun");
  auto* hud = Screens().GetScreen<BonusLevelHudPopup>();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->IsActive());
  ASSERT_NE(hud->_strip.Get(), nullptr);
  const auto& cells = hud->_strip->Cells();
  // Guards the two indexed reads below.
  ASSERT_GE(cells.size(), 2u);
  EXPECT_EQ(cells[0]->ProgressType(), CommonLocationProgressType::Current);
  EXPECT_EQ(cells[1]->ProgressType(), CommonLocationProgressType::Disabled);
  // One marker on the finish, shown.
  const TransformWorldObjectConnectorUiController* goal = Markers(*hud, WorldObjectConnectorTypes::Default);
  ASSERT_NE(goal, nullptr);
  ASSERT_EQ(goal->Elements().size(), 1u);
  EXPECT_TRUE(goal->Elements()[0]->GetNode().ActiveInHierarchy());
  EXPECT_TRUE(goal->Elements()[0]->IsShown());

  eng::InputInjector inject(eng::Input::Of(world));
  bool down = false;
  size_t next = 0;
  auto* reward = Screens().GetScreen<BonusRewardScreen>();
  ASSERT_NE(reward, nullptr);
  // The reward screen is checked before steering, so no more pointer input is sent once it is up.
  // The limit is 60 * 90 = 5400 steps.
  ASSERT_TRUE(world.StepUntil([&] {
    if (reward->IsActive()) return true;
    if (std::optional<LevelSnapshot> level = ProbeCurrentLevel()) Steer(inject, *level, down, next);
    return false;
  }, 60 * 90));
  // The wait can end with the finger still held, because it returns before `Steer` gets to lift
  // it. Releasing here lets the next tap start with a new press.
  if (down) inject.PointerUp(glm::vec2(0.0f));
  EXPECT_FALSE(hud->IsActive());

  // A win: the meter sweeps until the stop tap, which sets the payout from its band.
  ASSERT_NE(reward->_meter.Get(), nullptr);
  EXPECT_TRUE(reward->_meter->IsRunning());
  // Read after the run and before the claim, so coins already paid during play are in it and the
  // difference below is the payout alone.
  const int32_t balanceBefore = MainMoneyHandler::Instance().Balance();
  Tap(world, reward->_stopButton.Get());
  EXPECT_TRUE(reward->IsStopped());
  EXPECT_FALSE(reward->_meter->IsRunning());
  // Read only after the stop tap, since that is what settles the amount.
  const int32_t payout = reward->Payout();
  EXPECT_GE(payout, 10);
  Tap(world, reward->_claimButton.Get());
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), balanceBefore + payout);

  // Back in the menu with the main level; the bonus counted apart, its place moved on.
  ASSERT_TRUE(world.StepUntil([] { return Screens().GetCurrentScreen<MenuScreen>() != nullptr; }, 600));
  EXPECT_FALSE(LevelsManager::Instance().IsSideLevel());
  EXPECT_TRUE(LevelsManager::Instance().IsWaitingForStart());
  EXPECT_EQ(stats.CurrentLocationLevelIndex(), mainLevel);
  EXPECT_EQ(stats.CompletedLevelsCount(), mainWins);
  // The data folder is new for each test, so this one win makes the count exactly 1 and moves the
  // level index from 0 to 1.
  EXPECT_EQ(stats.CompletedBonusLevelsCount(), 1);
  EXPECT_EQ(CommonLevelProgress::LevelIndex(), 1);
}

TEST_F(BonusLevelPlayTest, EveryShippedBonusLevelIsWonAlongItsHintPath) {
  eng::Ref<CommonLocationsSettings> shipped = eng::Resources::Load<CommonLocationsSettings>(CommonLocationsSettings::DefaultPath);
  ASSERT_TRUE(shipped);
  ASSERT_FALSE(shipped->LocationInfos().empty());
  // Only the levels of the first location are played, matching the location index set in the loop.
  const auto count = static_cast<int32_t>(shipped->LocationInfos()[0].LevelInfos.size());
  for (int32_t index = 0; index < count; ++index) {
    // Progress is set before `GameRun` boots the game, so the hub button opens the level under
    // test. Each pass boots its own run, which is torn down at the end of the pass.
    CommonLevelProgress::SetLocationIndex(0);
    CommonLevelProgress::SetLevelIndex(index);
    GameRun run;
    eng::TestWorld& world = *run.world;
    ASSERT_TRUE(world.StepUntil([] { return Screens().GetCurrentScreen<MenuScreen>() != nullptr; }, 600));
    Tap(world, Screens().GetScreen<MenuScreen>()->_featuresButton.Get());
    Tap(world, Screens().GetScreen<FeaturesHubScreen>()->Entry(HubFeatures::Bonus)->Button.Get());
    ASSERT_TRUE(world.StepUntil([] { return CommonLevelsManager::Instance().IsPlaying() && ProbeScreens().DragArea; }, 600));
    const std::string name = LevelsManager::Instance().CurrentLevelName();
    // The first level teaches the drag; the others show no tutorial.
    auto* hud = Screens().GetScreen<BonusLevelHudPopup>();
    ASSERT_NE(hud, nullptr);
    eng::Node* dragHint = hud->GetNode().FindChild("Content/Tutorial/Drag");
    ASSERT_NE(dragHint, nullptr);
    EXPECT_EQ(dragHint->ActiveInHierarchy(), index == 0) << name;
    // A marker over every coin; each coin collected takes its marker down.
    const TransformWorldObjectConnectorUiController* coins = Markers(*hud, BonusLevelTargetTypes::Coins);
    ASSERT_NE(coins, nullptr);
    const size_t coinsAtStart = coins->Elements().size();
    EXPECT_GT(coinsAtStart, 0u) << name;
    size_t coinsLeft = coinsAtStart;
    // The data folder lasts for the whole test, not for one pass, so earnings are measured from
    // here and not from zero.
    const int32_t balanceAtStart = MainMoneyHandler::Instance().Balance();
    eng::InputInjector inject(eng::Input::Of(world));
    bool down = false;
    size_t next = 0;
    auto* reward = Screens().GetScreen<BonusRewardScreen>();
    ASSERT_TRUE(world.StepUntil([&] {
      // Refreshed only while the bonus screen is active, so the last count seen during play is
      // kept after that screen closes.
      if (hud->IsActive()) coinsLeft = coins->Elements().size();
      if (reward->IsActive()) return true;
      if (std::optional<LevelSnapshot> level = ProbeCurrentLevel()) Steer(inject, *level, down, next);
      return false;
    }, 60 * 90)) << name;
    // The reward screen comes up after a loss too, but without the stop button, so this button is
    // what tells a win.
    EXPECT_TRUE(reward->_stopButton->GetNode().ActiveInHierarchy()) << name << " was not won";
    // The index has moved on although nothing was claimed: winning advances it, not the claim.
    // After the last level it equals the number of levels.
    EXPECT_EQ(CommonLevelProgress::LevelIndex(), index + 1) << name;
    // Coins pay 10 each as they are collected; the finish pays only at the claim.
    const int32_t collected = (MainMoneyHandler::Instance().Balance() - balanceAtStart) / 10;
    // A balance that went from 40 to 90 means 5 coins. With 8 markers at the start and 3 left, 8 -
    // 3 = 5 have gone, which is within the limit below. That subtraction is unsigned, so a marker
    // count that grew would wrap to a huge number and fail as well.
    if (collected > 0) {
      EXPECT_LT(coinsLeft, coinsAtStart) << name << ": collected coins kept their markers";
    }
    EXPECT_LE(coinsAtStart - coinsLeft, static_cast<size_t>(collected)) << name << ": markers went for coins still there";
  }
}

TEST_F(BonusLevelPlayTest, ALostBonusRunPaysNothingCountsNothingAndGivesTheMainLevelBack) {
  GameRun run;
  eng::TestWorld& world = *run.world;
  ASSERT_TRUE(world.StepUntil([] { return Screens().GetCurrentScreen<MenuScreen>() != nullptr; }, 600));
  Tap(world, Screens().GetScreen<MenuScreen>()->_featuresButton.Get());
  Tap(world, Screens().GetScreen<FeaturesHubScreen>()->Entry(HubFeatures::Bonus)->Button.Get());
  ASSERT_TRUE(world.StepUntil([] { return CommonLevelsManager::Instance().IsPlaying() && ProbeScreens().DragArea; }, 600));
  StatisticsManager& stats = StatisticsManager::Instance();
  // Both values are taken with the bonus level already running, so they show only what the loss
  // and the claim change.
  const int32_t battles = stats.BattlesCount();
  const int32_t balance = MainMoneyHandler::Instance().Balance();

  // The crowd wiped out, as the level reports it.
  LevelsManager::Instance().CurrentLevel()->FinishLevel(false);
  auto* reward = Screens().GetScreen<BonusRewardScreen>();
  ASSERT_TRUE(world.StepUntil([&] { return reward->IsActive(); }, 600));
  // A loss uses the same reward screen with the meter and stop button hidden; the claim button
  // remains as the way back to the menu.
  EXPECT_FALSE(reward->_meterRoot->ActiveInHierarchy());
  EXPECT_FALSE(reward->_stopButton->GetNode().ActiveInHierarchy());
  Tap(world, reward->_claimButton.Get());
  ASSERT_TRUE(world.StepUntil([] { return Screens().GetCurrentScreen<MenuScreen>() != nullptr; }, 600));

  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), balance);
  EXPECT_EQ(stats.BattlesCount(), battles);
  EXPECT_EQ(stats.CompletedBonusLevelsCount(), 0);
  EXPECT_EQ(CommonLevelProgress::LevelIndex(), 0);  // the same bonus level next time
  EXPECT_FALSE(LevelsManager::Instance().IsSideLevel());
  // With a new data folder the main progress is at its start, so the level given back is the first
  // one.
  EXPECT_EQ(LevelsManager::Instance().CurrentLevelName(), "Level_1");
}

}  // namespace
}  // namespace game::testing
