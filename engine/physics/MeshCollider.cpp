#include "engine/physics/MeshCollider.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace eng {

bool MeshCollider::SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  std::string where = "MeshCollider on '" + GetNode().Path() + "'";
  if (indices.size() % 3 != 0) {
    Log::Error(where + ": " + std::to_string(indices.size()) + " indices do not make whole triangles");
    return false;
  }
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= vertices.size()) {
      Log::Error(where + ": index " + std::to_string(i) + " (" + std::to_string(indices[i]) +
                 ") is past the " + std::to_string(vertices.size()) + " vertices");
      return false;
    }
  _vertices = std::move(vertices);
  _indices = std::move(indices);
  ShapeChanged();
  return true;
}

Bounds MeshCollider::WorldBounds() const {
  const glm::mat4& m = GetNode().LocalToWorld();
  Bounds b;
  if (_vertices.empty()) {
    b.min = b.max = GetNode().Position();
    return b;
  }
  for (size_t i = 0; i < _vertices.size(); ++i) {
    glm::vec3 w = glm::vec3(m * glm::vec4(_vertices[i] + Center(), 1.0f));
    if (i == 0)
      b.min = b.max = w;
    else
      b.Encapsulate(w);
  }
  return b;
}

bool MeshCollider::ContainsPoint(const glm::vec3&) const { return false; }

}  // namespace eng
