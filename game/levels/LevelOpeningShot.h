#pragma once
// LevelOpeningShot: where a level's camera starts, relative to the crowd's start, before it
// glides into the menu pose behind the crowd. Each level has its own, so no two levels open
// on the same picture; a pose lower than the play camera shows the sky and the way ahead.
// Authored on the level template's root; a level without one opens on the menu pose.
#include <glm/vec3.hpp>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"

namespace game {

class CameraController;

class LevelOpeningShot : public eng::Component {
 public:
  const glm::vec3& Offset() const { return _offset; }
  const glm::vec3& Angle() const { return _angle; }
  void Set(glm::vec3 offset, glm::vec3 angle) {
    _offset = offset;
    _angle = angle;
  }

  // Puts the camera at the opening pose for a crowd starting at `crowdStart`.
  void Place(CameraController& camera, const glm::vec3& crowdStart) const;

  void Describe(eng::Fields& f) override {
    f("_offset", _offset);
    f("_angle", _angle);
  }

 private:
  glm::vec3 _offset{0.0f, 15.4f, -9.6f};  // metres from the crowd's start
  glm::vec3 _angle{50.0f, 0.0f, 0.0f};     // Euler degrees
};

}  // namespace game
