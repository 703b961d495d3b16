#pragma once
// The player counters the level flow reads and writes: started, completed and finished
// (battles) levels, and the saved location and level indices. Each value lives in the
// default save file under its fixed key and is read and written at once, nothing cached,
// so this agrees with the player statistics service that keeps the same keys.
#include <cstdint>

namespace game::LevelStatistics {

int32_t CompletedLevelsCount();
void SetCompletedLevelsCount(int32_t value);
int32_t StartedLevelsCount();
void SetStartedLevelsCount(int32_t value);
int32_t BattlesCount();
void SetBattlesCount(int32_t value);
int32_t CurrentLocationIndex();
void SetCurrentLocationIndex(int32_t value);
int32_t CurrentLocationLevelIndex();
void SetCurrentLocationLevelIndex(int32_t value);

}  // namespace game::LevelStatistics
