/*
 * Passes each counter straight to the shared save store under a fixed key, with 0 as the value of
 * a key not saved yet.
 */
#include "game/levels/LevelStatistics.h"

#include "engine/platform/SaveStore.h"

namespace game::LevelStatistics {
namespace {

int32_t Read(const char* key) { return eng::SaveStore::Shared().Load<int32_t>(key, 0); }
void Write(const char* key, int32_t value) { eng::SaveStore::Shared().Save<int32_t>(key, value); }

}  // namespace

// The key strings identify values already saved by players: renaming one makes its counter start
// from 0 again.
int32_t CompletedLevelsCount() { return Read("completed_levels_count"); }
void SetCompletedLevelsCount(int32_t value) { Write("completed_levels_count", value); }
int32_t StartedLevelsCount() { return Read("started_levels_count"); }
void SetStartedLevelsCount(int32_t value) { Write("started_levels_count", value); }
int32_t BattlesCount() { return Read("battles_count"); }
void SetBattlesCount(int32_t value) { Write("battles_count", value); }
int32_t CurrentLocationIndex() { return Read("current_location_index"); }
// The location and level indices are separate saves, so moving to another location takes two
// writes.
void SetCurrentLocationIndex(int32_t value) { Write("current_location_index", value); }
int32_t CurrentLocationLevelIndex() { return Read("current_location_level_index"); }
void SetCurrentLocationLevelIndex(int32_t value) { Write("current_location_level_index", value); }

}  // namespace game::LevelStatistics
