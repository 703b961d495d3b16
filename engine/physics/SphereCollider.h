#pragma once
// A sphere collider. A non-uniform node scale uses the largest axis for the radius.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderKind::Sphere) {}

  // Local units, usually 0.5.
  float Radius() const { return _radius; }
  void SetRadius(float radius);

  // Radius in world units (scaled by the node's largest scale axis).
  float WorldRadius() const;
  Bounds WorldBounds() const override;
  bool ContainsPoint(const glm::vec3& worldPoint) const override;
  float DistanceTo(const glm::vec3& worldPoint) const override;
  // Content: the collider's fields and _radius.
  void Describe(Fields& f) override;

 private:
  float _radius = 0.5f;
};

}  // namespace eng
