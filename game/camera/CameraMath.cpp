#include "game/camera/CameraMath.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

namespace game::CameraMath {

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
  glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
  glm::quat roll = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
  return yaw * pitch * roll;
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));  // m[column][row]
  float sx = -m[2][1];
  float x, y, z;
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
    float d = std::fmod(glm::degrees(radians), 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

glm::quat LookRotation(const glm::vec3& direction) {
  float lengthSquared = glm::dot(direction, direction);
  if (!(lengthSquared > 1e-12f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  glm::vec3 f = direction / std::sqrt(lengthSquared);
  glm::vec3 r = glm::cross(glm::vec3(0, 1, 0), f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t) {
  glm::quat end = glm::dot(from, to) < 0.0f ? -to : to;
  glm::quat q = from * (1.0f - t) + end * t;
  float length = glm::length(q);
  return length > 1e-12f ? q / length : end;
}

}  // namespace game::CameraMath
