/*
 * Tests how two saved counters in StatisticsManager, a location index and a level index, select
 * the level to play. CurrentLocation normalises them: when a location is used up or empty, the
 * location index steps on and the level index returns to 0. Tutorial locations come first and play
 * once; the regular ones then repeat while the saved location index keeps growing. The tests fill
 * a LocationsSettings, set or step the counters, and compare the resulting names, addresses and
 * numbers. Lookup by name, loading from a file and jumping to a level are covered too.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/core/StatisticsManager.h"
#include "game/levels/LevelProgress.h"
#include "game/levels/LocationsSettings.h"
#include "tests/game/levels/LevelsTestWorld.h"

namespace game::testing {
namespace {

using Stats = std::vector<int>;

// Locations named "T0", "T1", "R0"...; their levels "T0_0", "T0_1", ...
LocationInfo MakeLocation(const std::string& name, int levels) {
  LocationInfo location;
  location.LocationName = name;
  for (int i = 0; i < levels; ++i) {
    LevelInfo level;
    level.LevelTemplateAsset = "Levels/" + name + "_" + std::to_string(i) + ".prefab";
    location.LocationLevels.push_back(level);
  }
  return location;
}

// Each number is the level count of one location, so {3, 3} appends T0 and T1 with three levels
// each, and 0 appends a location without levels.
void Fill(LocationsSettings& settings, const std::vector<int>& tutorialLevels, const std::vector<int>& regularLevels) {
  for (size_t i = 0; i < tutorialLevels.size(); ++i)
    settings.TutorialLocationInfos().push_back(MakeLocation("T" + std::to_string(i), tutorialLevels[i]));
  for (size_t i = 0; i < regularLevels.size(); ++i)
    settings.LocationInfos().push_back(MakeLocation("R" + std::to_string(i), regularLevels[i]));
}

// What the level flow does on a win: normalise, then step the level index on.
void Win(LocationsSettings& settings) {
  // Has to come before the step. The third win in a three-level location leaves level index 3; the
  // next win first turns that into the next location at level 0, then stores 1. Without it the
  // index would run on past the end.
  settings.CurrentLocation();
  StatisticsManager::Instance().SetCurrentLocationLevelIndex(StatisticsManager::Instance().CurrentLocationLevelIndex() + 1);
}

using LocationsSettingsTest = LevelsTest;

TEST_F(LocationsSettingsTest, TwoTutorialAndThreeRegularLocationsPlayInOrderAndWrapToTheRegularOnes) {
  LocationsSettings settings;
  Fill(settings, {3, 3}, {5, 5, 5});
  EXPECT_EQ(settings.LevelsCount(), 21);

  struct Case {
    int wins;                  // levels won before this one
    int savedLocationIndex;    // as stored after normalising
    const char* location;
    int levelInLocation;
    int levelNumber;
    bool tutorial;
  };
  // With two tutorial and three regular locations, the regular one is (saved index - 2) % 3, so
  // saved index 8 gives 6 % 3 = 0, R0. Level numbers do not grow with the wraps: R1 starts at 6 +
  // 5 + 1 = 12 on each round.
  const Case cases[] = {
      {0, 0, "T0", 0, 1, true},    {2, 0, "T0", 2, 3, true},    {3, 1, "T1", 0, 4, true},
      {6, 2, "R0", 0, 7, false},   {11, 3, "R1", 0, 12, false}, {20, 4, "R2", 4, 21, false},
      {21, 5, "R0", 0, 7, false},  {26, 6, "R1", 0, 12, false}, {36, 8, "R0", 0, 7, false},
  };
  // Progress carries over from case to case, so the wins column must be in ascending order.
  int played = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("after " + std::to_string(c.wins) + " wins");
    while (played < c.wins) {
      Win(settings);
      ++played;
    }
    LocationInfo* location = settings.CurrentLocation();
    ASSERT_NE(location, nullptr);
    LevelInfo* level = settings.CurrentLevelInfo();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(StatisticsManager::Instance().CurrentLocationIndex(), c.savedLocationIndex);
    EXPECT_EQ(location->LocationName, c.location);
    // Compares addresses, which shows that the result is the entry inside the location's own list
    // and not an equal copy.
    EXPECT_EQ(level, &location->LocationLevels[static_cast<size_t>(c.levelInLocation)]);
    EXPECT_EQ(settings.LevelNumber(location, level), c.levelNumber);
    EXPECT_EQ(settings.IsTutorialSequence(), c.tutorial);
  }
}

TEST_F(LocationsSettingsTest, TheWrapPastTheLastRegularLocationIsLoggedOnceEachTime) {
  LocationsSettings settings;
  Fill(settings, {1}, {1, 1});
  eng::LogCapture log;
  auto wraps = [&] {
    int n = 0;
    for (const eng::LogEntry& e : log.Entries())
      if (e.message.find("start again from 'R0'") != std::string::npos) ++n;
    return n;
  };
  Win(settings);  // T0
  Win(settings);  // on to R0: not a wrap
  Win(settings);  // on to R1
  EXPECT_EQ(wraps(), 0);
  // R1's single level is won, so this call moves the saved index from 2 to 3 and logs the wrap.
  // The call after it finds the counters already normalised and logs nothing.
  settings.CurrentLocation();  // back to R0
  settings.CurrentLocation();
  EXPECT_EQ(wraps(), 1);
  // These two wins use up R0 and R1 again, so the next call moves the saved index from 4 to 5 and
  // logs the second wrap.
  Win(settings);
  Win(settings);
  settings.CurrentLocation();
  EXPECT_EQ(wraps(), 2);
}

TEST_F(LocationsSettingsTest, FreshInstallStartsAtTheFirstTutorialLevelOrTheFirstRegularOne) {
  LocationsSettings withTutorial;
  Fill(withTutorial, {2}, {3});
  EXPECT_EQ(withTutorial.CurrentLocation()->LocationName, "T0");
  EXPECT_EQ(withTutorial.CurrentLevelInfo(), &withTutorial.TutorialLocationInfos()[0].LocationLevels[0]);

  // The counters are shared by both settings objects and still stand at zero here. With no
  // tutorial locations, index 0 is R0.
  LocationsSettings regularOnly;
  Fill(regularOnly, {}, {3});
  EXPECT_EQ(regularOnly.CurrentLocation()->LocationName, "R0");
  EXPECT_FALSE(regularOnly.IsTutorialSequence());
}

TEST_F(LocationsSettingsTest, LocationsWithoutLevelsAreSkippedAndTheSavedIndicesMoveOn) {
  LocationsSettings settings;
  Fill(settings, {0, 1}, {2, 0, 1});
  EXPECT_EQ(settings.CurrentLocation()->LocationName, "T1");
  EXPECT_EQ(StatisticsManager::Instance().CurrentLocationIndex(), 1);

  // Index 2 is R0, as two tutorial locations come before it, and level index 2 equals its level
  // count. R1 at index 3 is empty, so the search ends at R2, index 4.
  StatisticsManager::Instance().SetCurrentLocationIndex(2);
  StatisticsManager::Instance().SetCurrentLocationLevelIndex(2);  // R0 used up
  EXPECT_EQ(settings.CurrentLocation()->LocationName, "R2");
  EXPECT_EQ(StatisticsManager::Instance().CurrentLocationIndex(), 4);
  EXPECT_EQ(StatisticsManager::Instance().CurrentLocationLevelIndex(), 0);
}

TEST_F(LocationsSettingsTest, NoRegularLevelAnywhereIsReportedInsteadOfSearchingForEver) {
  LocationsSettings settings;
  Fill(settings, {1}, {0, 0});
  // Index 1 is just past the single tutorial location, so only the two empty regular locations are
  // left to search.
  StatisticsManager::Instance().SetCurrentLocationIndex(1);
  eng::LogCapture log;
  EXPECT_EQ(settings.CurrentLocation(), nullptr);
  EXPECT_EQ(settings.CurrentLevelInfo(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no regular location holds a level"));

  LocationsSettings empty;
  EXPECT_EQ(empty.CurrentLocation(), nullptr);
  EXPECT_EQ(empty.LevelsCount(), 0);
}

// The number is one more than the levels counted before a match: 6 + 15 + 1 = 22 when nothing
// matches, and 3 + 15 + 1 = 19 when the tutorial count stops at T1.
TEST_F(LocationsSettingsTest, LevelNumberOfEntriesOutsideTheLists) {
  LocationsSettings settings;
  Fill(settings, {3, 3}, {5, 5, 5});
  LocationInfo stranger = MakeLocation("X", 1);
  // A location in neither list counts every level before it: it sits past the end.
  EXPECT_EQ(settings.LevelNumber(&stranger, &stranger.LocationLevels[0]), 22);
  // A level not in its tutorial location stops the tutorial count there, then counts all
  // regular levels.
  EXPECT_EQ(settings.LevelNumber(&settings.TutorialLocationInfos()[1], &stranger.LocationLevels[0]), 3 + 15 + 1);
}

TEST_F(LocationsSettingsTest, NextLocationAndTheCurrentLevelByRemainder) {
  LocationsSettings settings;
  Fill(settings, {1}, {2, 3});
  EXPECT_EQ(settings.NextLocation()->LocationName, "R0");
  // Index 2 is R1, the last regular location after one tutorial location.
  StatisticsManager::Instance().SetCurrentLocationIndex(2);
  EXPECT_EQ(settings.NextLocation()->LocationName, "R0");  // past the last regular: wraps
  StatisticsManager::Instance().SetCurrentLocationLevelIndex(-2);       // a negative index counts by its size
  // The size of -2 is 2, and 2 % 3 picks R1's third level; counting back from the end would have
  // given the second.
  EXPECT_EQ(settings.CurrentLevelInfo(), &settings.LocationInfos()[1].LocationLevels[2]);
}

TEST_F(LocationsSettingsTest, LevelInfoByNameSearchesOnlyTheRegularLocations) {
  LocationsSettings settings;
  Fill(settings, {2}, {2, 2});
  LocationInfo* location = nullptr;
  // The name to search for is the template's file name without folder and extension:
  // "Levels/R1_1.prefab" is found as "R1_1".
  EXPECT_EQ(settings.LevelInfoByName("R1_1", &location), &settings.LocationInfos()[1].LocationLevels[1]);
  EXPECT_EQ(location, &settings.LocationInfos()[1]);
  // T0_0 does exist, but in a tutorial location. A miss also clears the out pointer, so the
  // location from the previous hit does not linger.
  EXPECT_EQ(settings.LevelInfoByName("T0_0", &location), nullptr);
  EXPECT_EQ(location, nullptr);
}

// The file's keys need not match the member names: "FogConfiguration" fills Fog, and Mode is given
// as the enumerator's name.
TEST_F(LocationsSettingsTest, LoadsFromItsSettingsFile) {
  folders.Write("Settings/Locations.asset", R"({
    "type": "LocationsSettings",
    "_tutorialLocationInfos": [{"LocationName": "Yard", "EnvironmentColor": "#808080",
      "FogConfiguration": {"IsFog": true, "Mode": "Exponential", "Density": 0.02},
      "SkyboxMaterial": {"Top": "#102030"},
      "LocationLevels": [{"LevelTemplateAsset": "Levels/A.prefab"}]}],
    "_locationInfos": [{"LocationName": "Docks",
      "LocationLevels": [{"LevelTemplateAsset": "Levels/B.prefab"}, {"LevelTemplateAsset": "Levels/C.prefab"}]}]
  })");
  eng::Ref<LocationsSettings> settings = eng::Resources::Load<LocationsSettings>("Settings/Locations.asset");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->LevelsCount(), 3);
  const LocationInfo& yard = settings->TutorialLocationInfos()[0];
  EXPECT_TRUE(yard.Fog.IsFog);
  EXPECT_EQ(yard.Fog.Mode, LocationFogMode::Exponential);
  EXPECT_FLOAT_EQ(yard.Fog.Density, 0.02f);
  EXPECT_EQ(settings->LocationInfos()[0].LocationLevels[1].TemplateName(), "C");
}

// Starting at level n leaves the progress exactly where n - 1 wins in a row leave it.
TEST_F(LocationsSettingsTest, StartingAtALevelMatchesWinningEveryLevelBeforeIt) {
  LocationsSettings settings;
  Fill(settings, {2, 2}, {3});
  StatisticsManager& stats = StatisticsManager::Instance();

  // There are seven levels in all. Levels 0 and 1 both mean no wins, 3 and 5 open a new location,
  // and 8 is the first after a wrap. Level 15 means 14 wins: 4 tutorial, three regular rounds of
  // 3, and one more, which ends at saved location 5, level index 1.
  for (int level : {0, 1, 2, 3, 5, 7, 8, 11, 15}) {
    SCOPED_TRACE("level " + std::to_string(level));
    stats.SetCurrentLocationIndex(0);
    stats.SetCurrentLocationLevelIndex(0);
    for (int won = 1; won < level; ++won) Win(settings);
    LevelInfo* expected = settings.CurrentLevelInfo();
    // Read after CurrentLevelInfo, as on the other side of the comparison below, so both indices
    // are taken at the same point.
    int32_t expectedLocation = stats.CurrentLocationIndex();

    stats.SetCurrentLocationIndex(9);  // stale progress is replaced, not added to
    stats.SetCurrentLocationLevelIndex(1);
    SetProgressToLevel(settings, level);
    EXPECT_EQ(settings.CurrentLevelInfo(), expected);
    EXPECT_EQ(stats.CurrentLocationIndex(), expectedLocation);
    // The completed count is the level minus one, 14 for level 15, and is held at 0 for level 0.
    EXPECT_EQ(stats.CompletedLevelsCount(), std::max(0, level - 1));
  }
}

}  // namespace
}  // namespace game::testing
