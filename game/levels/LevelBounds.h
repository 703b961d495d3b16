#pragma once
// LevelBounds: the box a level's play happens in, authored on the level template's root in
// the level's own space: the ground inside the outer walls, from below the floor to above
// the figures' heads. The walls along its sides keep the crowd inside it; a backdrop beyond
// them fills whatever the camera sees outside. Tools and tests read it to check both.
#include <glm/vec3.hpp>

#include "engine/content/Fields.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"

namespace eng {
class Node;
}

namespace game {

class LevelBounds : public eng::Component {
 public:
  glm::vec3 Center() const { return _center; }
  glm::vec3 Size() const { return _size; }
  void Set(glm::vec3 center, glm::vec3 size);

  // The box in world space; a level is placed without rotation, so it stays axis-aligned.
  eng::Bounds WorldBounds() const;
  // Whether a world point lies inside the box grown by `margin` on every side.
  bool Contains(glm::vec3 worldPoint, float margin = 0.0f) const;

  // The bounds of the level under `levelRoot`; nullptr when it has none.
  static const LevelBounds* Of(const eng::Node& levelRoot);

  void Describe(eng::Fields& f) override;

 private:
  glm::vec3 _center{0.0f};  // level-local metres
  glm::vec3 _size{0.0f};    // metres; x across the level, z along it
};

}  // namespace game
