#pragma once
// Euler angles in degrees as the engine reads them: applied as yaw (Y), then pitch (X), then
// roll (Z); read back in [0, 360).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

glm::quat QuatFromEulerDegrees(const glm::vec3& degrees);
glm::vec3 EulerDegreesFromQuat(const glm::quat& rotation);

}  // namespace eng
