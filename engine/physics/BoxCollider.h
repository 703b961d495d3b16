#pragma once
// A box collider: a box of `size` (local units, scaled by the node) around the centre.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderKind::Box) {}

  // Full edge lengths in local units, usually 1.
  const glm::vec3& Size() const { return _size; }
  void SetSize(const glm::vec3& size);

  Bounds WorldBounds() const override;
  bool ContainsPoint(const glm::vec3& worldPoint) const override;
  float DistanceTo(const glm::vec3& worldPoint) const override;
  // Content: the collider's fields and _size.
  void Describe(Fields& f) override;

 private:
  glm::vec3 _size{1.0f};
};

}  // namespace eng
