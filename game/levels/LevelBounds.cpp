/*
 * Turns the box stored in local space into a world box and tests points against it. The box is
 * worked out anew from the node's transform on each call, so a moved level needs no update.
 */
#include "game/levels/LevelBounds.h"

#include <glm/common.hpp>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"

namespace game {

void LevelBounds::Describe(eng::Fields& f) {
  f("_center", _center);
  f("_size", _size);
}

void LevelBounds::Set(glm::vec3 center, glm::vec3 size) {
  _center = center;
  _size = glm::max(size, glm::vec3(0.0f));
}

eng::Bounds LevelBounds::WorldBounds() const {
  glm::vec3 half = 0.5f * glm::max(_size, glm::vec3(0.0f));
  // Starts as a single point and then grows to the opposite corner, so min and max come out
  // ordered even if the node's scale mirrors an axis.
  eng::Bounds box{GetNode().TransformPoint(_center - half), GetNode().TransformPoint(_center - half)};
  box.Encapsulate(GetNode().TransformPoint(_center + half));
  return box;
}

bool LevelBounds::Contains(glm::vec3 worldPoint, float margin) const {
  eng::Bounds box = WorldBounds();
  box.min -= glm::vec3(margin);
  box.max += glm::vec3(margin);
  return box.Contains(worldPoint);
}

const LevelBounds* LevelBounds::Of(const eng::Node& levelRoot) { return levelRoot.GetComponent<LevelBounds>(); }

ENG_COMPONENT(LevelBounds);

}  // namespace game
