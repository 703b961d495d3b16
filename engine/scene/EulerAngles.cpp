/*
 * Converts between quaternions and yaw-pitch-roll degrees, one way by reading terms of the
 * rotation matrix, the other by multiplying three axis turns.
 */
#include "engine/scene/EulerAngles.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

namespace eng {

glm::vec3 EulerDegreesFromQuat(const glm::quat& q) {
  // Rotation = yaw (Y) * pitch (X) * roll (Z); glm matrices are column-major: m[col][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = -m[2][1];
  float x, y, z;
  // Near straight up or down, yaw and roll turn about the same axis, so yaw takes both: yaw 30,
  // pitch 90, roll 10 reads back as yaw 20, roll 0.
  if (sx > 0.9999f || sx < -0.9999f) {
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  } else {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  }
  auto wrap = [](float radians) {
    float d = glm::degrees(radians);
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle would wrap to just below 360, so it reads 0.
    if (d >= 359.9995f) d = 0.0f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

glm::quat QuatFromEulerDegrees(const glm::vec3& degrees) {
  glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
  glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
  glm::quat roll = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
  return yaw * pitch * roll;
}

}  // namespace eng
