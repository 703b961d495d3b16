/*
 * Answers bounds, containment and distance questions for a sphere in world space. Each query takes
 * the centre through the node's transform and the radius from WorldRadius, so the answers follow
 * the node as it moves and scales.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace eng {

void SphereCollider::SetRadius(float radius) {
  if (radius < 0.0f) {
    Log::Error("SphereCollider on '" + GetNode().Path() + "': negative radius refused");
    return;
  }
  _radius = radius;
  ShapeChanged();
}

void SphereCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f("_radius", _radius);
  if (f.IsLoading() && !(_radius >= 0.0f)) {
    f.Error("_radius: must not be negative; 0.5 used");
    _radius = 0.5f;
  }
}

float SphereCollider::WorldRadius() const {
  // The absolute value keeps the radius positive under mirrored scales: radius 0.5 with scale (-3,
  // 1, 2) gives 1.5.
  glm::vec3 s = glm::abs(GetNode().LossyScale());
  return _radius * std::max(s.x, std::max(s.y, s.z));
}

Bounds SphereCollider::WorldBounds() const {
  glm::vec3 c = GetNode().TransformPoint(Center());
  float r = WorldRadius();
  return {c - glm::vec3(r), c + glm::vec3(r)};
}

bool SphereCollider::ContainsPoint(const glm::vec3& worldPoint) const {
  // The small margin lets points on the surface count as inside despite rounding.
  float r = WorldRadius() + 1e-5f;
  glm::vec3 d = worldPoint - GetNode().TransformPoint(Center());
  return glm::dot(d, d) <= r * r;
}

float SphereCollider::DistanceTo(const glm::vec3& worldPoint) const {
  // Points inside the sphere give 0, not a negative depth.
  return std::max(0.0f, glm::length(worldPoint - GetNode().TransformPoint(Center())) - WorldRadius());
}

ENG_COMPONENT(SphereCollider);

}  // namespace eng
