#include <gtest/gtest.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace {

constexpr glm::vec2 Screen{540.0f, 960.0f};

// A level stand-in: the crowd walks where the test puts it.
class FakeGame : public app::AutopilotGame {
 public:
  std::optional<app::LevelView> CurrentLevel(eng::Scene&) override { return level; }
  std::optional<app::LevelResult> TakeFinishedLevel(eng::Scene&) override {
    auto r = finished;
    finished.reset();
    return r;
  }
  std::string UnplayableReason(eng::Scene&) override { return unplayable; }
  std::optional<app::LevelView> level;
  std::optional<app::LevelResult> finished;
  std::string unplayable;
};

struct AutopilotFixture : ::testing::Test {
  AutopilotFixture() : out(std::tmpfile()), pilot(game, 2, out) {
    app::LevelView v;
    v.number = 1;
    v.name = "Level_1";
    v.waitingForPress = true;
    v.hintPath = {{0, 0, 10}, {10, 0, 10}, {10, 0, 30}};
    v.startButton = eng::UiRect{{200, 280}, {340, 360}};
    game.level = v;
  }
  // Taps the menu's start button, then the level plays and the game screen takes the drag.
  void StartPlaying() {
    Frame();
    EXPECT_TRUE(input().PointerDown());
    EXPECT_EQ(input().PointerPosition(), glm::vec2(270, 320));  // the start button's middle
    game.level->waitingForPress = false;
    game.level->startButton.reset();
    game.level->playing = true;
    Frame();
    EXPECT_TRUE(input().PointerUp());
    game.level->dragArea = eng::UiRect{{0, 0}, Screen};
    Frame();
    EXPECT_TRUE(input().PointerDown());
  }
  // The level after a finished one waits in the menu: the finished one's line is printed.
  void NextLevelInTheMenu() {
    game.level->playing = false;
    game.level->dragArea.reset();
    game.level->waitingForPress = true;
    Frame();
  }
  ~AutopilotFixture() override { std::fclose(out); }
  void Frame() {
    pilot.BeforeFrame(scene, Screen);
    scene.Step(1.0f / 60.0f);
  }
  eng::Input& input() { return eng::Input::Of(scene); }

  eng::Scene scene;
  FakeGame game;
  std::FILE* out;
  app::Autopilot pilot;
};

TEST(AutopilotSteering, FingerMovesATenthOfTheWidthTowardTheTargetOnTheGround) {
  struct Case {
    glm::vec3 from, to;
    glm::vec2 finger;
  };
  const glm::vec2 press{270, 300};
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 5}, {270, 354}},   // ahead: screen up
      {{0, 0, 0}, {5, 0, 0}, {324, 300}},   // world +x: screen right
      {{1, 0, 1}, {-3, 7, 1}, {216, 300}},  // height is ignored
      {{2, 0, 2}, {2, 0, 2}, {270, 300}},   // on the target: no drag
  };
  for (const Case& c : cases) {
    glm::vec2 f = app::FingerToward(press, 540.0f, c.from, c.to);
    EXPECT_NEAR(f.x, c.finger.x, 1e-3f);
    EXPECT_NEAR(f.y, c.finger.y, 1e-3f);
  }
}

TEST_F(AutopilotFixture, TapsStartThenSteersAlongThePathAndLiftsAtTheEnd) {
  StartPlaying();

  game.level->crowdPosition = {0, 0, 0};
  Frame();
  EXPECT_TRUE(input().PointerHeld());
  EXPECT_GT(input().PointerPosition().y, 300.0f);  // toward (0, 0, 10): up the screen

  game.level->crowdPosition = {0, 0, 9};  // within reach of the first point: on to (10, 0, 10)
  Frame();
  EXPECT_GT(input().PointerPosition().x, 300.0f);
  EXPECT_NEAR(input().PointerPosition().y, Screen.y * 0.35f, 6.0f);

  game.level->crowdPosition = {11, 0, 12};  // past the corner: on to the last point
  Frame();
  EXPECT_NEAR(input().PointerPosition().x, 270.0f, 5.0f);

  game.finished = app::LevelResult{1, "Level_1", "win", "win", 12.3456f, 14};
  game.level->playing = false;
  Frame();
  EXPECT_TRUE(input().PointerUp());
  EXPECT_EQ(pilot.LevelsPlayed(), 0);  // printed once the reward is paid and the next level is up
  game.level->mainCurrency = 170;
  NextLevelInTheMenu();
  EXPECT_EQ(pilot.LevelsPlayed(), 1);
  EXPECT_FALSE(pilot.Finished());

  std::rewind(out);
  char buffer[512] = {};
  ASSERT_NE(std::fgets(buffer, sizeof buffer, out), nullptr);
  auto line = nlohmann::json::parse(buffer);
  EXPECT_EQ(line["level"], 1);
  EXPECT_EQ(line["name"], "Level_1");
  EXPECT_EQ(line["result"], "win");
  EXPECT_EQ(line["finish_type"], "win");
  EXPECT_DOUBLE_EQ(line["play_time"].get<double>(), 12.346);
  EXPECT_EQ(line["finished_characters"], 14);
  EXPECT_EQ(line["main_currency"], 170);
}

TEST_F(AutopilotFixture, TapsTheWinAndLoseButtonsAndDeclinesARevive) {
  StartPlaying();
  struct Row {
    const char* what;
    std::optional<eng::UiRect> app::LevelView::*button;
    bool lifts;  // a held drag is let go first
  };
  const eng::UiRect spot{{100, 100}, {200, 140}};
  const Row rows[] = {{"decline a revive", &app::LevelView::declineButton, true},
                      {"take the coins", &app::LevelView::takeButton, false},
                      {"the lose screen's next", &app::LevelView::loseNextButton, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    game.level->dragArea.reset();
    (*game.level).*row.button = spot;
    int i = 0;
    do Frame();
    while (!input().PointerDown() && ++i < app::Autopilot::TapGapFrames + 4);
    EXPECT_TRUE(input().PointerDown());
    EXPECT_EQ(input().PointerPosition(), spot.Center());
    (*game.level).*row.button = std::nullopt;
    Frame();
    EXPECT_TRUE(input().PointerUp());
  }
}

// The path turns up at (10, 0, 10): a crowd that drifts toward the turn's side short of the
// corner still heads for the corner, or it would cut into what the corner steers round.
TEST_F(AutopilotFixture, KeepsACornerUntilTheCrowdIsNearItOrBeyondIt) {
  StartPlaying();
  struct Row {
    glm::vec3 crowd;
    bool upTheScreen;  // heading for the last point rather than the corner
  };
  const Row rows[] = {
      {{0, 0, 9}, false},   // the first point reached: on to the corner, to the right
      {{5, 0, 11}, false},  // half way, drifted up: still the corner
      {{7, 0, 12}, false},  // nearer, drifted further
      {{10.5f, 0, 13}, true},  // beyond the line through the corner: the last leg
  };
  for (const Row& r : rows) {
    game.level->crowdPosition = r.crowd;
    Frame();
    glm::vec2 finger = input().PointerPosition();
    if (r.upTheScreen)
      EXPECT_NEAR(finger.x, 270.0f, 5.0f) << r.crowd.x << ", " << r.crowd.z;
    else
      EXPECT_GT(finger.x, 290.0f) << r.crowd.x << ", " << r.crowd.z;
  }
}

TEST_F(AutopilotFixture, CountsMembersLostOtherThanThroughTheFinish) {
  StartPlaying();
  struct Row {
    int members, finished;
    int lostSoFar;  // what the line would say if the level ended on this frame
  };
  const Row rows[] = {
      {4, 0, 0},  // the start crowd
      {6, 0, 0},  // two recruits
      {5, 0, 1},  // one killed
      {3, 2, 1},  // two reach the finish: not lost
      {1, 2, 3},  // two killed in one frame
      {2, 2, 3},  // a revive brings one back: losses stay counted
      {0, 2, 5},  // the rest die on the frame the level ends
  };
  for (const Row& r : rows) {
    game.level->crowdMembers = r.members;
    game.level->finishedCharacters = r.finished;
    Frame();
  }
  game.finished = app::LevelResult{1, "Level_1", "lose", "default_lose", 3.0f, 2};
  Frame();
  NextLevelInTheMenu();
  std::rewind(out);
  char buffer[512] = {};
  ASSERT_NE(std::fgets(buffer, sizeof buffer, out), nullptr);
  EXPECT_EQ(nlohmann::json::parse(buffer)["lost_characters"], 5);
}

TEST(AutopilotStraight, HoldsTheFingerWhereItPressedWhateverTheHints) {
  eng::Scene scene;
  FakeGame game;
  std::FILE* out = std::tmpfile();
  app::Autopilot pilot(game, 1, out, app::Autopilot::Steering::Straight);
  app::LevelView v;
  v.hintPath = {{10, 0, 0}, {10, 0, 30}};  // hard right
  v.playing = true;
  v.dragArea = eng::UiRect{{0, 0}, Screen};
  game.level = v;
  pilot.BeforeFrame(scene, Screen);
  scene.Step(1.0f / 60.0f);
  const glm::vec2 press = eng::Input::Of(scene).PointerPosition();
  for (int i = 0; i < 10; ++i) {
    game.level->crowdPosition = {0, 0, static_cast<float>(i)};
    pilot.BeforeFrame(scene, Screen);
    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(eng::Input::Of(scene).PointerHeld());
    EXPECT_EQ(eng::Input::Of(scene).PointerPosition(), press);
  }
  std::fclose(out);
}

TEST_F(AutopilotFixture, GivesUpALevelThatNeverEnds) {
  StartPlaying();
  game.level->crowdMembers = 3;
  // Long frames: the clock moves by its longest frame step each time.
  while (!pilot.Finished() && scene.GetClock().time < 2.0 * app::Autopilot::LevelTimeLimit) {
    pilot.BeforeFrame(scene, Screen);
    scene.Step(1.0f);
  }
  ASSERT_TRUE(pilot.GaveUp());
  EXPECT_FALSE(input().PointerHeld());
  std::rewind(out);
  char buffer[512] = {};
  ASSERT_NE(std::fgets(buffer, sizeof buffer, out), nullptr);
  auto line = nlohmann::json::parse(buffer);
  EXPECT_EQ(line["result"], "unfinished");
  EXPECT_GE(line["play_time"].get<double>(), app::Autopilot::LevelTimeLimit);
}

TEST_F(AutopilotFixture, FinishesAfterTheRequestedLevels) {
  for (int i = 1; i <= 2; ++i) {
    game.finished = app::LevelResult{i, "L", i == 1 ? "win" : "lose", "default_lose", 1.0f, 0};
    Frame();
    NextLevelInTheMenu();
  }
  EXPECT_TRUE(pilot.Finished());
  EXPECT_EQ(pilot.LevelsWon(), 1);
}

}  // namespace

TEST_F(AutopilotFixture, WhenTheGameSaysNothingCanBePlayedItGivesUpInsteadOfWaitingForEver) {
  game.level.reset();
  Frame();
  EXPECT_FALSE(pilot.Finished()) << "no level yet is only a level still coming";
  game.unplayable = "nothing can be played: no level can be built";
  Frame();
  EXPECT_TRUE(pilot.Finished());
  EXPECT_TRUE(pilot.GaveUp()) << "the run exits non-zero";
  EXPECT_TRUE(pilot.FoundNothingToPlay());
}
