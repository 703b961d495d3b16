#pragma once
// How a level is described to analytics ("level_start", "level_finish"): filled by the level
// manager when it creates a level and handed out as a copy.
#include <cstdint>
#include <string>

namespace game {

struct CurrentLevelAnalyticsInfo {
  int32_t LevelNumber = 0;   // 1-based over tutorial then regular levels; repeats after a wrap
  std::string LevelName;     // the template's name in lower case
  int32_t LevelCount = 0;    // levels started so far, this one included
  std::string LevelDiff = "default";
  int32_t LevelLoop = 1;     // how many times the whole list has been played through, + 1
  bool LevelRandom = false;
  std::string LevelType = "default";
  std::string LevelGameMode = "default";
};

}  // namespace game
