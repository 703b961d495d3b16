#pragma once
// A capsule collider: a cylinder with hemispherical caps along one local axis. `height` is
// the whole length, caps included (a height below twice the radius gives a sphere).
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderKind::Capsule) {}

  // Local units; usually radius 0.5, height 2 for a character.
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  Axis Direction() const { return _direction; }
  void SetDirection(Axis direction);

  // World-space radius and the two centres of the caps.
  float WorldRadius() const;
  void WorldSegment(glm::vec3& a, glm::vec3& b) const;
  Bounds WorldBounds() const override;
  bool ContainsPoint(const glm::vec3& worldPoint) const override;
  float DistanceTo(const glm::vec3& worldPoint) const override;
  // Content: the collider's fields, _radius, _height and _direction ("X", "Y", "Z").
  void Describe(Fields& f) override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  Axis _direction = Axis::Y;
};

}  // namespace eng
