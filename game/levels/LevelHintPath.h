#pragma once
// LevelHintPath: world points from the crowd's start to the finish that a player (or the
// autopilot, which drags the pointer toward the next point) can steer along to win the level.
// Authored on the level template's root; the game itself never reads it.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"

namespace eng {
class Node;
}

namespace game {

class LevelHintPath : public eng::Component {
 public:
  // The points in world space (authored relative to the level's root).
  std::vector<glm::vec3> WorldPoints() const;
  const std::vector<glm::vec3>& Points() const { return _points; }
  void SetPoints(std::vector<glm::vec3> points) { _points = std::move(points); }

  // The hint path of the level under `levelRoot`, empty when it has none.
  static std::vector<glm::vec3> Of(const eng::Node& levelRoot);

  void Describe(eng::Fields& f) override { f("_points", _points); }

 private:
  std::vector<glm::vec3> _points;  // level-local metres, start first, the finish last
};

}  // namespace game
