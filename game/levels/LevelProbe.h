#pragma once
// A read-only look at the running level for drivers outside the game (the autopilot, tools):
// which level is shown, whether it waits for the start or is being played, where the crowd's
// main point is and the level's hint path. Finished levels are taken from the level manager
// (LevelsManager::TakeFinishedResults, or its OnLevelResult event).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

struct LevelSnapshot {
  int32_t LevelNumber = 0;  // 1-based, as in analytics
  std::string LevelName;    // the template's name ("Level_3")
  bool WaitingForStart = false;  // shown in the menu; a press starts it
  bool Playing = false;          // the match runs and the level has not reported its end
  glm::vec3 CrowdPosition{0.0f};  // the crowd's main point
  int32_t CrowdMembers = 0;         // members in the crowd now
  int32_t FinishedCharacters = 0;   // members that reached the finish
  std::vector<glm::vec3> HintPath;  // world points from the start to the finish
};

// Nothing when no level manager or no level exists.
std::optional<LevelSnapshot> ProbeCurrentLevel();

}  // namespace game
