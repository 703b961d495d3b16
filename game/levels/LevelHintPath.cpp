/*
 * Converts the stored local points to world space through the node's transform at the time of the
 * call, so the returned copy does not follow later movement.
 */
#include "game/levels/LevelHintPath.h"

#include "engine/scene/Node.h"

namespace game {

std::vector<glm::vec3> LevelHintPath::WorldPoints() const {
  std::vector<glm::vec3> world;
  world.reserve(_points.size());
  for (const glm::vec3& point : _points) world.push_back(GetNode().TransformPoint(point));
  return world;
}

std::vector<glm::vec3> LevelHintPath::Of(const eng::Node& levelRoot) {
  if (auto* path = levelRoot.GetComponentInChildren<LevelHintPath>()) return path->WorldPoints();
  return {};
}

ENG_COMPONENT(LevelHintPath);

}  // namespace game
