/*
 * Turns a level's authored offset and angle into a camera pose, converting the angle from degrees
 * to radians first.
 */
#include "game/levels/LevelOpeningShot.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/content/TypeRegistry.h"
#include "game/camera/CameraController.h"

namespace game {

ENG_COMPONENT(LevelOpeningShot);

void LevelOpeningShot::Place(CameraController& camera, const glm::vec3& crowdStart) const {
  camera.PlaceAt(crowdStart + _offset, glm::quat(glm::radians(_angle)));
}

}  // namespace game
