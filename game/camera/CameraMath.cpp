/*
 * Stateless conversions between Euler degrees, directions and quaternions, plus a rotation blend.
 */
#include "game/camera/CameraMath.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

#include "engine/scene/EulerAngles.h"

namespace game::CameraMath {

glm::quat QuatFromEuler(const glm::vec3& degrees) { return eng::QuatFromEulerDegrees(degrees); }

glm::vec3 EulerFromQuat(const glm::quat& rotation) { return eng::EulerDegreesFromQuat(rotation); }

glm::quat LookRotation(const glm::vec3& direction) {
  float lengthSquared = glm::dot(direction, direction);
  // The negated comparison also catches NaN, which yields the identity just as a zero direction
  // does.
  if (!(lengthSquared > 1e-12f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  glm::vec3 f = direction / std::sqrt(lengthSquared);
  glm::vec3 r = glm::cross(glm::vec3(0, 1, 0), f);
  // A vertical direction is parallel to world up, so the first cross product vanishes; for (0, 1,
  // 0) this one gives (-1, 0, 0).
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t) {
  // q and -q are the same rotation, so a negative dot means the negated end is nearer.
  glm::quat end = glm::dot(from, to) < 0.0f ? -to : to;
  glm::quat q = from * (1.0f - t) + end * t;
  float length = glm::length(q);
  return length > 1e-12f ? q / length : end;
}

}  // namespace game::CameraMath
