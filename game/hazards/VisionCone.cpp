#include "game/hazards/VisionCone.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game {

VisionConeRays VisionConeRays::For(float fovAngle, int precision) {
  VisionConeRays rays;
  rays.Size = std::max(0, static_cast<int>(std::nearbyint(fovAngle * 0.5f)));
  // Below one degree the rounded half angle is 0: the upper bound must not fall under the
  // lower one, or the step would become 0 and the fan would never end.
  float upper = std::max(MinStep, static_cast<float>(rays.Size));
  float raw = precision > 0 ? fovAngle / static_cast<float>(precision) : upper;
  if (!(raw >= MinStep)) raw = MinStep;  // also a NaN from a broken angle
  rays.Step = std::min(raw, upper);
  // Counted, not accumulated, so float drift never adds or drops the last ray.
  float span = 2.0f * static_cast<float>(rays.Size) / rays.Step;
  rays.RayCount = static_cast<int>(std::floor(span + 1e-3f)) + 1;
  return rays;
}

glm::vec3 VisionRayDirection(float angleDegrees) {
  float a = glm::radians(angleDegrees + 90.0f);
  return {std::cos(a), 0.0f, std::sin(a)};
}

bool IsInVisionCone(const glm::vec3& apex, const glm::vec3& forward, const glm::vec3& point, float fovAngle,
                    float distance) {
  glm::vec3 to = point - apex;
  float d = glm::length(to);
  if (!(d < distance)) return false;
  float forwardLength = glm::length(forward);
  if (d < 1e-6f || forwardLength < 1e-6f) return 0.0f < fovAngle * 0.5f;
  float cosine = std::clamp(glm::dot(forward / forwardLength, to / d), -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine)) < fovAngle * 0.5f;
}

}  // namespace game
