/*
 * Reduces the capsule to a world-space segment between the cap centres plus a radius. Bounds,
 * containment and distance all build on WorldSegment and WorldRadius, so a change to either
 * affects all three.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

// Gives Fields the text names of Axis; the specialisation has to come before Describe, which uses
// it.
template <>
struct eng::EnumNames<eng::Axis> {
  static constexpr eng::EnumName<eng::Axis> Items[] = {{"X", eng::Axis::X}, {"Y", eng::Axis::Y}, {"Z", eng::Axis::Z}};
};

namespace eng {

void CapsuleCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f("_radius", _radius);
  // Written as a negated comparison so that NaN is rejected too.
  if (f.IsLoading() && !(_radius >= 0.0f)) {
    f.Error("_radius: must not be negative; 0.5 used");
    _radius = 0.5f;
  }
  f("_height", _height);
  if (f.IsLoading() && !(_height >= 0.0f)) {
    f.Error("_height: must not be negative; 2 used");
    _height = 2.0f;
  }
  f("_direction", _direction);
}

void CapsuleCollider::SetRadius(float radius) {
  if (radius < 0.0f) {
    Log::Error("CapsuleCollider on '" + GetNode().Path() + "': negative radius refused");
    return;
  }
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height < 0.0f) {
    Log::Error("CapsuleCollider on '" + GetNode().Path() + "': negative height refused");
    return;
  }
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
  _direction = direction;
  ShapeChanged();
}

// The larger scale across the axis sets the radius, which keeps the cross-section round: radius
// 0.5 along Y with scale (2, 5, 3) gives 1.5.
float CapsuleCollider::WorldRadius() const {
  glm::vec3 s = glm::abs(GetNode().LossyScale());
  int axis = static_cast<int>(_direction);
  float across = 0.0f;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, s[i]);
  return _radius * across;
}

void CapsuleCollider::WorldSegment(glm::vec3& a, glm::vec3& b) const {
  const Node& node = GetNode();
  int axis = static_cast<int>(_direction);
  float axisScale = std::abs(node.LossyScale()[axis]);
  // Height 2 and radius 0.5 at scale 1 give 0.5, so the caps reach 1 from the centre. When the
  // height is too short for two caps this stops at 0 and both ends meet, leaving a sphere.
  float half = std::max(0.0f, _height * axisScale * 0.5f - WorldRadius());
  glm::vec3 dir(0.0f);
  dir[axis] = 1.0f;
  glm::vec3 c = node.TransformPoint(Center());
  // The scale is already part of half, which is a world length.
  glm::vec3 w = node.TransformDirection(dir) * half;
  a = c - w;
  b = c + w;
}

Bounds CapsuleCollider::WorldBounds() const {
  glm::vec3 a, b;
  WorldSegment(a, b);
  float r = WorldRadius();
  return {glm::min(a, b) - glm::vec3(r), glm::max(a, b) + glm::vec3(r)};
}

namespace {
// The point of segment a-b nearest to p.
glm::vec3 NearestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  glm::vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // t is the position along the segment, held to its ends; a sphere has a zero-length segment, and
  // the check avoids dividing by zero.
  float t = len2 > 0.0f ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}
}  // namespace

bool CapsuleCollider::ContainsPoint(const glm::vec3& worldPoint) const {
  glm::vec3 a, b;
  WorldSegment(a, b);
  glm::vec3 d = worldPoint - NearestOnSegment(a, b, worldPoint);
  float r = WorldRadius() + 1e-5f;
  // Comparing squared lengths avoids a square root.
  return glm::dot(d, d) <= r * r;
}

float CapsuleCollider::DistanceTo(const glm::vec3& worldPoint) const {
  glm::vec3 a, b;
  WorldSegment(a, b);
  // Inside the capsule the difference is negative, so it is raised to 0.
  return std::max(0.0f, glm::length(worldPoint - NearestOnSegment(a, b, worldPoint)) - WorldRadius());
}

ENG_COMPONENT(CapsuleCollider);

}  // namespace eng
