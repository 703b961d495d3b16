#pragma once
// Rotation helpers of the camera, in the engine's conventions: Euler degrees applied as yaw
// (Y), then pitch (X), then roll (Z), angles read back in [0, 360); +Z is forward.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game::CameraMath {

glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);
// The rotation whose forward is `direction` and whose up leans to world up (a straight up
// or down direction turns about world +Z instead).
glm::quat LookRotation(const glm::vec3& direction);
// Normalized linear interpolation the short way round.
glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t);

}  // namespace game::CameraMath
