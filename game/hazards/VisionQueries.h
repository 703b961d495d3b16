#pragma once
// What the visions ask of the world: layer masks as content writes them, whether a wall
// stands between two points, and which level's team lists to search.
//
// Masks are lists of layer names ("_obstacle_mask": ["Default"]); "Everything" stands for
// every layer and an empty list for none. Unknown names are logged by the project's table.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

class LevelBase;

struct VisionQueries {
  static constexpr const char* Everything = "Everything";

  static uint32_t ResolveMask(const std::vector<std::string>& names);
  // No collider of the mask between the two points; always clear for an empty mask or a
  // scene without physics.
  static bool IsLineOfSightClear(eng::Scene& scene, const glm::vec3& from, const glm::vec3& to, uint32_t mask);
  // The level that holds the node, else the level manager's current one; nullptr without one.
  static LevelBase* LevelOf(const eng::Node& node);
};

}  // namespace game
