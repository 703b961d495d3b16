// Whole levels from the shipped content, played through the real input path: the pointer is
// pressed in the menu and dragged toward the level's hint path, as the autopilot does.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/ui/UiScreen.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/HealthComponent.h"
#include "game/core/StatisticsManager.h"
#include "game/core/TimeManager.h"
#include "game/crowd/CrowdController.h"
#include "game/economy/FinishReward.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelProbe.h"
#include "game/levels/LevelsManager.h"
#include "game/locks/LockController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "game/ui/UniversalScreen.h"
#include "tests/integration/GameRun.h"

namespace game::testing {
namespace {

// Drags like a player following the hint path: the finger goes down in the lower middle of the
// screen and is held a short way off toward the next hint point, seen from above.
class HintPathPilot {
 public:
  explicit HintPathPilot(eng::Scene& scene, bool takeRevive = false)
      : _inject(eng::Input::Of(scene)), _tapper(scene), _takeRevive(takeRevive) {}

  void BeforeFrame(const LevelSnapshot& level) {
    glm::vec2 screen = eng::UiScreen::Size();
    glm::vec2 press(0.5f * screen.x, 0.35f * screen.y);
    bool dragArea = ProbeScreens().DragArea.has_value();
    if (!dragArea || !level.Playing) {
      if (_down) _inject.PointerUp(press);
      _down = false;
      if (level.WaitingForStart) _next = 0;  // a new level: its path from the start
      _tapper.Step(_takeRevive);
      return;
    }
    if (!_down) {
      _inject.PointerDown(press);
      _down = true;
      return;
    }
    if (!level.Playing || level.HintPath.empty()) return;
    const auto& path = level.HintPath;
    while (_next + 1 < path.size() && Reached(level.CrowdPosition, path, _next)) ++_next;
    glm::vec2 d(path[_next].x - level.CrowdPosition.x, path[_next].z - level.CrowdPosition.z);
    if (glm::length(d) < 1e-4f) return;
    _inject.PointerMove(press + (0.1f * screen.x / glm::length(d)) * d);
  }

 private:
  // Near the point, or beyond it on the leg that leads there, as the autopilot steers.
  static bool Reached(glm::vec3 crowd, const std::vector<glm::vec3>& path, size_t i) {
    glm::vec2 to(path[i].x - crowd.x, path[i].z - crowd.z);
    if (glm::length(to) < 2.0f) return true;
    const glm::vec3& from = i > 0 ? path[i - 1] : path[i];
    const glm::vec3& next = i > 0 ? path[i] : path[i + 1];
    glm::vec2 leg(next.x - from.x, next.z - from.z);
    return glm::dot(leg, -to) > 0.0f;
  }

  eng::InputInjector _inject;
  ScreenTapper _tapper;
  bool _takeRevive;
  bool _down = false;
  size_t _next = 0;
};

class LevelPlayTest : public GameRunTest {
 protected:
  // Plays the level on screen until it reports its end; nothing when it does not end in time.
  static std::optional<LevelResultInfo> Play(GameRun& run, int maxFrames) {
    HintPathPilot pilot(*run.world);
    return Play(run, pilot, maxFrames);
  }
  static std::optional<LevelResultInfo> Play(GameRun& run, HintPathPilot& pilot, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      std::deque<LevelResultInfo> done = LevelsManager::Instance().TakeFinishedResults();
      if (!done.empty()) return done.front();
      if (std::optional<LevelSnapshot> level = ProbeCurrentLevel()) pilot.BeforeFrame(*level);
      run.world->Step(1);
    }
    return std::nullopt;
  }
  // Steers along the hint path, and taps through the screens, until the predicate holds.
  static bool PlayUntil(GameRun& run, HintPathPilot& pilot, const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      if (std::optional<LevelSnapshot> level = ProbeCurrentLevel()) pilot.BeforeFrame(*level);
      run.world->Step(1);
    }
    return done();
  }
};

TEST_F(LevelPlayTest, TheFirstLevelIsWonAlongItsHintPathAndTheNextRunStartsAtTheSecond) {
  int32_t earned = 0;
  {
    GameRun run;
    std::optional<LevelSnapshot> level = ProbeCurrentLevel();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->LevelName, "Level_1");
    EXPECT_TRUE(level->WaitingForStart);
    ASSERT_GE(level->HintPath.size(), 2u);

    HintPathPilot pilot(*run.world);
    std::optional<LevelResultInfo> result = Play(run, pilot, 60 * 60);
    ASSERT_TRUE(result) << "the level did not end";
    EXPECT_TRUE(result->IsWin);
    EXPECT_EQ(result->FinishType, "win");
    EXPECT_EQ(result->LevelNumber, 1);
    EXPECT_GE(result->FinishedCharacters, 3);
    // While the result shows, the level is no longer played: a driver must not press again.
    EXPECT_FALSE(ProbeCurrentLevel()->Playing);
    EXPECT_EQ(StatisticsManager::Instance().CompletedLevelsCount(), 1);
    EXPECT_EQ(StatisticsManager::Instance().CurrentLocationLevelIndex(), 1);
    // The win screen's take pays per finished character, on top of the coins picked up on the
    // way; the next level follows behind the transition.
    const int32_t coins = MainMoneyHandler::Instance().Balance();
    ASSERT_TRUE(PlayUntil(run, pilot, [] { return ProbeCurrentLevel()->WaitingForStart; }, 60 * 20));
    earned = MainMoneyHandler::Instance().Balance();
    EXPECT_EQ(earned - coins, FinishReward::ForFinishedCharacters(result->FinishedCharacters));
    EXPECT_GT(earned, FinishReward::ForFinishedCharacters(result->FinishedCharacters));
  }
  GameRun next;
  std::optional<LevelSnapshot> level = ProbeCurrentLevel();
  ASSERT_TRUE(level);
  EXPECT_EQ(level->LevelName, "Level_2");
  EXPECT_EQ(level->LevelNumber, 2);
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), earned);
}

TEST_F(LevelPlayTest, EveryShippedLevelIsWonInOrderAndThePlayWrapsToTheRegularLocation) {
  GameRun run;
  HintPathPilot pilot(*run.world);
  struct Expected {
    std::string name;
    int number;
    int minFinished;  // the three starting members and at least one recruit per level
  };
  std::vector<Expected> levels;
  for (int number = 1; number <= 30; ++number) levels.push_back({"Level_" + std::to_string(number), number, 4});
  for (const Expected& expected : levels) {
    SCOPED_TRACE(expected.name);
    // This pilot walks the paths only: the lock levels' doors open as their locks start (the
    // autopilot's lock solving is checked on the real binary, level by level).
    const bool lock = (expected.number >= 18 && expected.number <= 24) || expected.number == 27 || expected.number == 28;
    LevelsManager::Instance().SetDebug(lock);
    // The win screen's coins fly and the transition covers before the next level is built.
    ASSERT_TRUE(PlayUntil(
        run, pilot,
        [&] {
          auto level = ProbeCurrentLevel();
          return level && level->WaitingForStart && level->LevelName == expected.name;
        },
        60 * 20));
    std::optional<LevelResultInfo> result = Play(run, pilot, 60 * 90);
    ASSERT_TRUE(result) << "the level did not end: playing " << ProbeCurrentLevel()->Playing << " screen "
                        << ProbeScreens().CurrentScreen << " drag " << ProbeScreens().DragArea.has_value() << " members "
                        << ProbeCurrentLevel()->CrowdMembers;
    EXPECT_TRUE(result->IsWin);
    EXPECT_EQ(result->FinishType, "win") << "the hint path walked into a camera's beam";
    EXPECT_EQ(result->LevelNumber, expected.number);
    EXPECT_GE(result->FinishedCharacters, expected.minFinished);
    EXPECT_TRUE(LevelsManager::Instance().CurrentLevel()->HasRevive()) << "the way passes no working checkpoint";
  }
  LevelsManager::Instance().SetDebug(false);
  ASSERT_TRUE(PlayUntil(run, pilot, [] { return ProbeCurrentLevel() && ProbeCurrentLevel()->WaitingForStart; }, 60 * 20));
  // Past the last level the regular locations come round again; the tutorials are not replayed.
  EXPECT_EQ(ProbeCurrentLevel()->LevelName, "Level_7");
  EXPECT_EQ(ProbeCurrentLevel()->LevelNumber, 7);
  EXPECT_EQ(StatisticsManager::Instance().CompletedLevelsCount(), 30);
  EXPECT_EQ(StatisticsManager::Instance().CurrentLocationIndex(), 6);
}

TEST_F(LevelPlayTest, BackFromALockTheCameraIsOnTheCrowdAsTheTransitionUncovers) {
  GameRun run(18);
  LevelsManager::Instance().SetDebug(true);  // the lock opens as its countdown would start
  HintPathPilot pilot(*run.world);
  auto running = [] {
    LockController* locks = LockController::OfCurrentLevel();
    return locks && locks->IsRunning();
  };
  ASSERT_TRUE(PlayUntil(run, pilot, running, 60 * 30));
  ASSERT_TRUE(PlayUntil(run, pilot, [&] { return !running(); }, 60 * 10));
  // The lock stood 1000 m above the level: a camera still flying down from it would show
  // nothing but fog while the transition opens.
  run.world->Step(2);
  eng::Camera* camera = eng::Camera::Main(*run.world);
  ASSERT_TRUE(camera);
  glm::vec3 crowd = ProbeCurrentLevel()->CrowdPosition;
  EXPECT_LT(glm::distance(camera->GetNode().Position(), crowd), 30.0f);
  LevelsManager::Instance().SetDebug(false);
}

// Wipe-outs: the crowd killed by the test, before or after the checkpoint.
class LevelWipeOutTest : public LevelPlayTest {
 protected:
  static LevelBase& Level() { return *LevelsManager::Instance().CurrentLevel(); }
  static CrowdController& Crowd() { return *Level().GetCrowdController(); }
  static void KillTheCrowd() {
    std::vector<CustomCharacter*> members;
    for (const auto& member : Crowd().CurrentTeam())
      if (member) members.push_back(member.Get());
    for (CustomCharacter* member : members) member->GetHealthComponent()->ForceKill();
  }
};

TEST_F(LevelWipeOutTest, ACrowdKilledBeforeAnyCheckpointLosesAtOnceAndTheSameLevelComesBack) {
  GameRun run;
  HintPathPilot pilot(*run.world);
  ASSERT_TRUE(PlayUntil(run, pilot, [] { return ProbeCurrentLevel()->Playing; }, 60));
  run.world->Step(30);
  ASSERT_FALSE(Level().HasRevive());
  KillTheCrowd();
  std::deque<LevelResultInfo> results = LevelsManager::Instance().TakeFinishedResults();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].IsWin);
  EXPECT_EQ(results[0].FinishType, "default_lose");
  EXPECT_EQ(results[0].FinishedCharacters, 0);
  ASSERT_TRUE(PlayUntil(run, pilot, [] { return ProbeCurrentLevel()->WaitingForStart; }, 60 * 20));
  EXPECT_EQ(ProbeCurrentLevel()->LevelName, "Level_1");
  EXPECT_EQ(StatisticsManager::Instance().BattlesCount(), 1);
  EXPECT_EQ(StatisticsManager::Instance().CompletedLevelsCount(), 0);
}

TEST_F(LevelWipeOutTest, MembersKilledOnTheWayDoNotStopTheRestFromWinning) {
  GameRun run;
  HintPathPilot pilot(*run.world);
  ASSERT_TRUE(PlayUntil(run, pilot, [] { return ProbeCurrentLevel()->Playing; }, 60));
  std::vector<CustomCharacter*> members;
  for (const auto& member : Crowd().CurrentTeam()) members.push_back(member.Get());
  ASSERT_EQ(members.size(), 3u);
  members[0]->GetHealthComponent()->ForceKill();
  members[1]->GetHealthComponent()->ForceKill();
  EXPECT_EQ(Crowd().MembersCount(), 1);
  std::optional<LevelResultInfo> result = Play(run, 60 * 60);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->IsWin);
  EXPECT_EQ(result->FinishType, "win");
  EXPECT_GE(result->FinishedCharacters, 1);
}

TEST_F(LevelWipeOutTest, AfterTheCheckpointTheReviveOfferBringsTheCrowdBackAndTheLevelCanStillBeWon) {
  GameRun run;
  HintPathPilot pilot(*run.world);
  ASSERT_TRUE(PlayUntil(run, pilot, [] { return LevelsManager::Instance().CurrentLevel()->HasRevive(); }, 60 * 30));
  int aliveAtCheckpoint = Crowd().MembersCount();
  ASSERT_GE(aliveAtCheckpoint, 3);
  size_t charactersBefore = Level().Characters().size();

  KillTheCrowd();
  EXPECT_TRUE(LevelsManager::Instance().TakeFinishedResults().empty());  // not over: a revive is offered
  auto* revive = ScreensManager::Instance().GetScreen<ReviveScreen>();
  ASSERT_TRUE(run.world->StepUntil([&] { return revive->IsActive(); }, 600));
  auto info = std::dynamic_pointer_cast<const ReviveScreenShowInfo>(revive->ShowData());
  ASSERT_TRUE(info && info->Callback);

  info->Callback(true);
  EXPECT_EQ(Crowd().MembersCount(), aliveAtCheckpoint);
  EXPECT_EQ(Level().Characters().size(), charactersBefore + static_cast<size_t>(aliveAtCheckpoint));
  run.world->Step(30);  // the revive screen's hide animation
  EXPECT_NE(ScreensManager::Instance().GetCurrentScreen<GameScreen>(), nullptr);

  // The revived crowd stands at the checkpoint; a fresh press steers it on to the finish.
  eng::InputInjector(eng::Input::Of(*run.world)).PointerUp(eng::Input::Of(*run.world).PointerPosition());
  run.world->Step(1);
  std::optional<LevelResultInfo> result = Play(run, 60 * 60);
  ASSERT_TRUE(result) << "the revived level did not end";
  EXPECT_TRUE(result->IsWin);
  EXPECT_GE(result->FinishedCharacters, aliveAtCheckpoint);
}

TEST_F(LevelWipeOutTest, TheReviveButtonWatchesAVideoAndTheCrowdComesBack) {
  struct WatchedAds {
    WatchedAds() { eng::LocalAdNetwork::SetAutoAnswerOverride(eng::AdAutoAnswer::Watched); }
    ~WatchedAds() { eng::LocalAdNetwork::SetAutoAnswerOverride(std::nullopt); }
  } watched;
  GameRun run;
  HintPathPilot pilot(*run.world, true);  // taps the offer's video button
  ASSERT_TRUE(PlayUntil(run, pilot, [] { return LevelsManager::Instance().CurrentLevel()->HasRevive(); }, 60 * 30));
  ASSERT_TRUE(PlayUntil(run, pilot, [] { return ProbeScreens().VideoReady; }, 60 * 5)) << "no video loaded";
  int aliveAtCheckpoint = Crowd().MembersCount();
  KillTheCrowd();
  ASSERT_TRUE(PlayUntil(
      run, pilot,
      [&] { return Crowd().MembersCount() == aliveAtCheckpoint && ProbeScreens().DragArea.has_value(); }, 60 * 30))
      << "the watched video did not bring the crowd back";
  EXPECT_TRUE(LevelsManager::Instance().TakeFinishedResults().empty());  // the level goes on
}

TEST_F(LevelWipeOutTest, ADeclinedReviveLosesWithoutASecondSlowMotion) {
  GameRun run;
  HintPathPilot pilot(*run.world);  // taps the offer's decline
  ASSERT_TRUE(PlayUntil(run, pilot, [] { return LevelsManager::Instance().CurrentLevel()->HasRevive(); }, 60 * 30));
  KillTheCrowd();
  ASSERT_TRUE(PlayUntil(run, pilot, [] { return !LevelsManager::Instance().TakeFinishedResults().empty(); }, 600));
  // The lose screen comes at once (after the revive screen's hide) and normal time is back.
  run.world->Step(20);
  EXPECT_NE(ScreensManager::Instance().GetCurrentScreen<FinishLoseScreen>(), nullptr);
  EXPECT_FLOAT_EQ(TimeManager::Instance().CurrentValue(), 1.0f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class ScreensInTheGameTest : public GameRunTest {};

TEST_F(ScreensInTheGameTest, TheReviveCountdownRunsOnRealTimeThroughTheSlowMotion) {
  GameRun run;
  std::vector<bool> answers;
  auto info = std::make_shared<ReviveScreenShowInfo>();
  info->Callback = [&](bool revived) { answers.push_back(revived); };
  auto* revive = ScreensManager::Instance().ShowScreen<ReviveScreen>(info);
  ASSERT_NE(revive, nullptr);
  ASSERT_TRUE(run.world->StepUntil([&] { return revive->IsActive(); }, 60));  // after the menu's hide
  TimeManager::Instance().SetTimeScale(TimeChangeInfo{0.1f, 0.0f});
  std::vector<int> shown{revive->TimerValue()};
  for (int frame = 0; frame < 60 * 5 + 10 && answers.empty(); ++frame) {
    run.world->Step(1);
    if (revive->TimerValue() != shown.back()) shown.push_back(revive->TimerValue());
  }
  EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(answers, (std::vector<bool>{false}));  // declined when the five real seconds ran out
}

TEST_F(ScreensInTheGameTest, AFlyOfNoCoinsPaysAndGoesOnAtOnce) {
  GameRun run;
  auto* universal = ScreensManager::Instance().GetUniversalScreen<CommonUniversalScreen>();
  ASSERT_NE(universal, nullptr);
  CurrencyAnimationSpawnInfo spawn;
  spawn.ShouldOverrideSpawnCount = true;
  spawn.OverridenSpawnCount = 0;
  spawn.ShouldBlockUi = true;
  std::vector<std::string> calls;
  ASSERT_TRUE(universal->PlayCurrencyAnimation("Main", spawn, [&] { calls.push_back("done"); },
                                               [&] { calls.push_back("paid"); }));
  EXPECT_EQ(calls, (std::vector<std::string>{"paid", "done"}));
  EXPECT_FALSE(ProbeScreens().Blocked);  // nothing left blocking the input
}

}  // namespace
}  // namespace game::testing
