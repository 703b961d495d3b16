/*
 * Checks how common levels are laid out, numbered and counted, first through two pure strip
 * helpers and then through settings objects built in memory. The player's place is read and
 * written through static CommonLevelProgress calls, so two settings objects in one test share it.
 * CountWin pushes the level index on by one, and the next CurrentLocation call settles an index
 * that has run past the end of its location. The last test drives one CommonLevel through its
 * states and listens to its events.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/core/StatisticsManager.h"
#include "game/levels/common/CommonLevel.h"
#include "game/levels/common/CommonLevelsManager.h"
#include "game/levels/common/CommonLocationProgressUi.h"
#include "game/levels/common/CommonLocationsSettings.h"
#include "tests/game/levels/LevelsTestWorld.h"

namespace game::testing {
namespace {

using CommonLevelsTest = LevelsTest;

// Level types alternate, "Default" at even indices and "Bonus" at odd ones, and paths are built
// from the location name: ("R0", 2) gives Levels/R0_0.prefab and Levels/R0_1.prefab. A count of 0
// gives a location without levels, which the skipping test relies on.
CommonLocationInfo MakeLocation(const std::string& name, int levels) {
  CommonLocationInfo location;
  location.LocationName = name;
  for (int i = 0; i < levels; ++i) {
    CommonLevelInfo level;
    level.Type = i % 2 ? "Bonus" : "Default";
    level.Level.LevelTemplateAsset = "Levels/" + name + "_" + std::to_string(i) + ".prefab";
    location.LevelInfos.push_back(level);
  }
  return location;
}

// The expected values follow 1 - (levels - maxNormal) * downScale, held between a lower limit and
// 1. For 12 levels against 10 that is 1 - 2 * 0.05 = 0.9; 20 levels with a step of -0.1 would come
// to 2.0 and is held at 1.
TEST(CommonLocationStrip, CellScaleShrinksPastTheNormalCountButNeverToNothingOrMirrored) {
  struct Case {
    int levels, maxNormal;
    float downScale, floor, expected;
  } cases[] = {
      {12, 10, 0.05f, 0.3f, 0.9f},   // two past the normal count
      {10, 10, 0.05f, 0.3f, 1.0f},   // at the normal count
      {3, 10, 0.05f, 0.3f, 1.0f},
      {40, 10, 0.05f, 0.3f, 0.3f},   // 1 - 1.5 would mirror the cells
      {30, 10, 0.05f, 0.3f, 0.3f},   // exactly zero without the floor
      {40, 10, 0.05f, 0.0f, 0.05f},  // a floor of nothing still leaves a visible cell
      {20, 10, -0.1f, 0.3f, 1.0f},   // a negative step does not grow the cells
  };
  // The cases share one assertion line, so the streamed text is what identifies the row that
  // failed.
  for (const Case& c : cases)
    EXPECT_NEAR(StripCellScale(c.levels, c.maxNormal, c.downScale, c.floor), c.expected, 1e-5f)
        << c.levels << " levels, " << c.maxNormal << " normal, step " << c.downScale;
}

// The first argument is the cell's index and the second the index of the current level.
TEST(CommonLocationStrip, CellsBeforeTheCurrentAreDoneAndAfterItClosed) {
  EXPECT_EQ(CellProgressType(0, 2), CommonLocationProgressType::Completed);
  EXPECT_EQ(CellProgressType(2, 2), CommonLocationProgressType::Current);
  EXPECT_EQ(CellProgressType(3, 2), CommonLocationProgressType::Disabled);
}

TEST_F(CommonLevelsTest, LocationsWithoutLevelsAreSkippedAndAllEmptyIsReportedNotSearchedForEver) {
  CommonLocationsSettings settings;
  settings.LocationInfos().push_back(MakeLocation("R0", 0));
  settings.LocationInfos().push_back(MakeLocation("R1", 2));
  settings.LocationInfos().push_back(MakeLocation("R2", 0));
  // CurrentLocation is more than a getter: on meeting the empty R0 it moves the stored location
  // index on to R1, which the index check below relies on.
  CommonLocationInfo* location = settings.CurrentLocation();
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->LocationName, "R1");
  EXPECT_EQ(CommonLevelProgress::LocationIndex(), 1);
  // From R1 the search passes the empty R2, wraps round to the empty R0 and ends on R1 itself.
  ASSERT_NE(settings.NextLocation(), nullptr);
  EXPECT_EQ(settings.NextLocation()->LocationName, "R1");  // the only one with levels, again

  // Both levels won: the place moves past the empty location back round to R1.
  CommonLevelProgress::SetLevelIndex(2);
  // Level index 2 equals R1's level count, one past its last level, so this call looks for the
  // next location with levels and starts it again at index 0.
  location = settings.CurrentLocation();
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->LocationName, "R1");
  EXPECT_EQ(CommonLevelProgress::LevelIndex(), 0);

  // T0 does have a level, but location index 5 lies beyond the single tutorial location, so the
  // search is left with R0, which is empty. Null is then the answer from the three lookups.
  CommonLocationsSettings empty;
  empty.TutorialLocationInfos().push_back(MakeLocation("T0", 1));
  empty.LocationInfos().push_back(MakeLocation("R0", 0));
  CommonLevelProgress::SetLocationIndex(5);
  EXPECT_EQ(empty.CurrentLocation(), nullptr);
  EXPECT_EQ(empty.CurrentLevelInfo(), nullptr);
  EXPECT_EQ(empty.NextLocation(), nullptr);
}

TEST_F(CommonLevelsTest, TutorialLocationsOnceThenRegularOnesWithGlobalNumbers) {
  CommonLocationsSettings settings;
  settings.TutorialLocationInfos().push_back(MakeLocation("T0", 1));
  settings.LocationInfos().push_back(MakeLocation("R0", 2));
  settings.LocationInfos().push_back(MakeLocation("R1", 3));
  EXPECT_TRUE(settings.IsTutorialSequence());
  EXPECT_EQ(settings.LevelsCount(), 6);
  std::vector<std::string> played;
  // Nine rounds cover the 1 + 2 + 3 levels once and then three more, enough to see that the second
  // pass begins at R0 and leaves T0 out.
  for (int i = 0; i < 9; ++i) {
    CommonLocationInfo* location = settings.CurrentLocation();
    CommonLevelInfo* level = settings.CurrentLevelInfo();
    ASSERT_TRUE(location && level);
    // Numbers run across locations: T0 takes 1, so R0_0 is 2 and R1_0 is 4. On the second pass
    // R0_0 is 2 again, because the number follows the level's position and not the wins so far.
    played.push_back(level->Level.TemplateName() + "#" + std::to_string(settings.LevelNumber(location, level)));
    // The win is what moves the place on; without it the loop would read T0_0 nine times.
    CommonLevelsManager::CountWin(level->Type, true);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"T0_0#1", "R0_0#2", "R0_1#3", "R1_0#4", "R1_1#5", "R1_2#6", "R0_0#2",
                                               "R0_1#3", "R1_0#4"}));
  EXPECT_FALSE(settings.IsTutorialSequence());
  // The main levels' place is not the common levels' place.
  EXPECT_EQ(StatisticsManager::Instance().CurrentLocationLevelIndex(), 0);
  EXPECT_EQ(StatisticsManager::Instance().CurrentLocationIndex(), 0);
}

TEST_F(CommonLevelsTest, AWinCountsBonusLevelsApartOnlyWhenAsked) {
  struct Case {
    const char* type;
    bool apart;
    // "Boss" with apart set still lands in the ordinary count, so being told apart depends on the
    // type "Bonus" and not on being other than "Default".
    int completed, bonus;
  } cases[] = {{"Bonus", true, 0, 1}, {"Bonus", false, 1, 0}, {"Default", true, 1, 0}, {"Boss", true, 1, 0}};
  for (const Case& c : cases) {
    StatisticsManager& stats = StatisticsManager::Instance();
    // The statistics are shared by the cases, so both counts start again from 0; otherwise the
    // expected values would have to add up over the rows.
    stats.SetCompletedLevelsCount(0);
    stats.SetCompletedBonusLevelsCount(0);
    CommonLevelProgress::SetLevelIndex(3);
    CommonLevelsManager::CountWin(c.type, c.apart);
    EXPECT_EQ(stats.CompletedLevelsCount(), c.completed) << c.type << (c.apart ? " apart" : "");
    EXPECT_EQ(stats.CompletedBonusLevelsCount(), c.bonus) << c.type << (c.apart ? " apart" : "");
    EXPECT_EQ(CommonLevelProgress::LevelIndex(), 4) << "the place moves on either way";
  }
}

TEST_F(CommonLevelsTest, ALevelGoesThroughItsStatesOnceAndASecondFinishRaisesNothing) {
  eng::Node* root = world.CreateNode("Bonus");
  auto* level = root->AddComponent<CommonLevel>();
  auto* implementation = root->AddComponent<DummyLevelImplementation>();
  level->_levelImplementation = implementation;
  std::vector<CommonLevelState> states;
  std::vector<bool> finishes;
  auto a = level->OnLevelStateChanged.Add([&](CommonLevelState s) { states.push_back(s); });
  auto b = level->OnLevelFinished.Add([&](const CommonLevelFinishInfo& info) { finishes.push_back(info.IsWin); });
  level->Initialize();
  level->StartLevel(2.0f);
  level->FinishLevel(true, "win");
  // The second finish asks for the opposite outcome, so if it got through, finishes would read
  // {true, false} and a fourth state might follow.
  level->FinishLevel(false, "default_lose");
  EXPECT_EQ(states, (std::vector<CommonLevelState>{CommonLevelState::Initialized, CommonLevelState::Started,
                                                    CommonLevelState::Finished}));
  EXPECT_EQ(finishes, std::vector<bool>{true});
  EXPECT_FLOAT_EQ(level->LevelStartTime(), 2.0f);
}

}  // namespace
}  // namespace game::testing
