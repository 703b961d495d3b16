/*
 * Compares two ways of reaching level n: stepping the saved indices through n - 1 wins, and one
 * call to SetProgressToLevel. Both work on the shared StatisticsManager, so each round first puts
 * the indices back to zero and keeps the first way's outcome before running the second.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/core/StatisticsManager.h"
#include "game/levels/LevelProgress.h"
#include "game/levels/LocationsSettings.h"
#include "tests/game/levels/LevelsTestWorld.h"

namespace game::testing {
namespace {

LocationInfo Location(const std::string& name, int levels) {
  LocationInfo location;
  location.LocationName = name;
  for (int i = 0; i < levels; ++i) {
    LevelInfo level;
    level.LevelTemplateAsset = "Levels/" + name + "_" + std::to_string(i) + ".prefab";
    location.LocationLevels.push_back(level);
  }
  return location;
}

using LevelProgressTest = LevelsTest;

// Starting at level n leaves the progress exactly where n - 1 wins in a row leave it.
TEST_F(LevelProgressTest, StartingAtALevelMatchesWinningEveryLevelBeforeIt) {
  LocationsSettings settings;
  settings.TutorialLocationInfos() = {Location("T0", 2), Location("T1", 2)};
  settings.LocationInfos() = {Location("R0", 3)};
  StatisticsManager& stats = StatisticsManager::Instance();

  // The seven levels run out at level 8, which is R0 again under location index 3. Levels 0 and 1
  // both mean no wins.
  for (int level : {0, 1, 2, 3, 5, 7, 8, 11, 15}) {
    SCOPED_TRACE("level " + std::to_string(level));
    stats.SetCurrentLocationIndex(0);
    stats.SetCurrentLocationLevelIndex(0);
    for (int won = 1; won < level; ++won) {
      // Moves a used-up location on before the step: after two wins in T0 the third must store
      // index 1 in T1, not 3 in T0.
      settings.CurrentLocation();
      stats.SetCurrentLocationLevelIndex(stats.CurrentLocationLevelIndex() + 1);
    }
    LevelInfo* expected = settings.CurrentLevelInfo();
    int32_t expectedLocation = stats.CurrentLocationIndex();

    stats.SetCurrentLocationIndex(9);  // stale progress is replaced, not added to
    stats.SetCurrentLocationLevelIndex(1);
    SetProgressToLevel(settings, level);
    EXPECT_EQ(settings.CurrentLevelInfo(), expected);
    EXPECT_EQ(stats.CurrentLocationIndex(), expectedLocation);
    EXPECT_EQ(stats.CompletedLevelsCount(), std::max(0, level - 1));
  }
}

}  // namespace
}  // namespace game::testing
