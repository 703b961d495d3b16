#pragma once
// A static triangle mesh for level geometry (floors, walls, ramps). It never moves with a
// body: under a dynamic RigidBody it stays a static shape following its node, and the
// world says so in the log. Triangles are given in the node's local space.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(ColliderKind::Mesh) {}

  // Three indices per triangle. Refuses (logs, false) a count not divisible by three or an
  // index past the vertices; the collider keeps its previous triangles then.
  bool SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
  const std::vector<glm::vec3>& Vertices() const { return _vertices; }
  const std::vector<uint32_t>& Indices() const { return _indices; }

  Bounds WorldBounds() const override;
  // Always false: a triangle soup has no inside.
  bool ContainsPoint(const glm::vec3& worldPoint) const override;
  // Content: the collider's fields, _vertices ([x, y, z] each) and _indices.
  void Describe(Fields& f) override;

 private:
  std::vector<glm::vec3> _vertices;
  std::vector<uint32_t> _indices;
};

}  // namespace eng
