/*
 * Implements the box shape. Point tests move the world point into the node's local frame and
 * compare it with half the size around the centre, while WorldBounds goes the other way and
 * transforms the corners.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace eng {

void BoxCollider::SetSize(const glm::vec3& size) {
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
    Log::Error("BoxCollider on '" + GetNode().Path() + "': negative size refused");
    return;
  }
  _size = size;
  ShapeChanged();
}

void BoxCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f("_size", _size);
  // Bad content is reported and replaced, so loading continues with a usable box.
  if (f.IsLoading() && (_size.x < 0.0f || _size.y < 0.0f || _size.z < 0.0f)) {
    f.Error("_size: must not be negative; [1, 1, 1] used");
    _size = glm::vec3(1.0f);
  }
}

Bounds BoxCollider::WorldBounds() const {
  const glm::mat4& m = GetNode().LocalToWorld();
  glm::vec3 h = _size * 0.5f;
  Bounds b;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs: i = 5 gives +x, -y, +z. All eight corners are needed because
    // under rotation any of them can be the extreme one.
    glm::vec3 corner = Center() + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
    // The first corner seeds both ends; starting from the default zeros would pull the world
    // origin into the box.
    if (i == 0)
      b.min = b.max = w;
    else
      b.Encapsulate(w);
  }
  return b;
}

bool BoxCollider::ContainsPoint(const glm::vec3& worldPoint) const {
  glm::vec3 local = GetNode().InverseTransformPoint(worldPoint) - Center();
  // The small slack keeps points on the surface inside despite rounding.
  glm::vec3 h = _size * 0.5f + glm::vec3(1e-5f);
  return std::abs(local.x) <= h.x && std::abs(local.y) <= h.y && std::abs(local.z) <= h.z;
}

float BoxCollider::DistanceTo(const glm::vec3& worldPoint) const {
  // Clamped in the box's frame, measured in the world's: the node may be scaled unevenly.
  const Node& node = GetNode();
  glm::vec3 h = _size * 0.5f;
  glm::vec3 local = node.InverseTransformPoint(worldPoint) - Center();
  glm::vec3 nearest = glm::clamp(local, -h, h);
  // Clamping changed nothing, so the point is inside or on the surface.
  if (nearest == local) return 0.0f;
  return glm::length(worldPoint - node.TransformPoint(nearest + Center()));
}

ENG_COMPONENT(BoxCollider);

}  // namespace eng
