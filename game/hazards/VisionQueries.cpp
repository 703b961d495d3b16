/*
 * Answers the visions' questions without keeping state: layer names become a bit mask, the mask
 * limits line-of-sight raycasts, and a node leads to its level.
 */
#include "game/hazards/VisionQueries.h"

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"

namespace game {

uint32_t VisionQueries::ResolveMask(const std::vector<std::string>& names) {
  uint32_t mask = 0;
  for (const std::string& name : names) {
    // One such name outweighs the rest of the list.
    if (name == Everything) return eng::AllLayers;
    mask |= eng::PhysicsLayers::Project().Mask({name});
  }
  return mask;
}

bool VisionQueries::IsLineOfSightClear(eng::Scene& scene, const glm::vec3& from, const glm::vec3& to, uint32_t mask) {
  if (mask == 0) return true;
  auto* world = scene.FindSystem<eng::PhysicsWorld>();
  if (!world) return true;
  glm::vec3 d = to - from;
  float length = glm::length(d);
  // Points this close count as clear, which also keeps the division below away from zero.
  if (length < 1e-4f) return true;
  // The ray ends at the target point, so a wall behind it does not block.
  return !world->Raycast(from, d / length, length, mask).has_value();
}

LevelBase* VisionQueries::LevelOf(const eng::Node& node) {
  if (auto* level = node.GetComponentInParent<LevelBase>()) return level;
  if (auto* manager = LevelsManager::TryGetInstance()) return manager->CurrentLevel();
  return nullptr;
}

}  // namespace game
