#include "game/levels/LevelProgress.h"

#include "engine/platform/SaveStore.h"
#include "game/core/StatisticsManager.h"
#include "game/levels/LocationsSettings.h"

namespace game {

void SetProgressToLevel(LocationsSettings& settings, int32_t levelNumber) {
  StatisticsManager& stats = StatisticsManager::Instance();
  // The new progress replaces the old in one write, whatever happens on the way.
  eng::SaveStore::Batch progress(eng::SaveStore::Shared());
  stats.SetCurrentLocationIndex(0);
  stats.SetCurrentLocationLevelIndex(0);
  int32_t won = 0;
  for (; won + 1 < levelNumber; ++won) {
    // Finding the current location also steps past a finished one.
    if (!settings.CurrentLocation()) break;
    stats.SetCurrentLocationLevelIndex(stats.CurrentLocationLevelIndex() + 1);
  }
  settings.CurrentLocation();
  stats.SetCompletedLevelsCount(won);
  stats.SetStartedLevelsCount(won);
}

}  // namespace game
