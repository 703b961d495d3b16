/*
 * Holds the triangle list that the physics world builds its mesh shape from. Triangles arrive
 * through SetTriangles or from content, and both ways insist on whole triangles and on indices
 * within the vertices, because BuildShape passes the lists on to Bullet without checking them.
 * SetTriangles replaces the mesh as a whole and then asks for a new shape.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// Nothing is moved in until both checks pass. Empty lists pass too and leave the collider without
// a shape.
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

void MeshCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f("_vertices", _vertices);
  f("_indices", _indices);
  if (f.IsLoading()) {
    bool whole = _indices.size() % 3 == 0;
    bool inRange = std::all_of(_indices.begin(), _indices.end(), [&](uint32_t i) { return i < _vertices.size(); });
    if (!whole || !inRange) {
      f.Error(!whole ? "_indices: not whole triangles; the mesh is left empty"
                     : "_indices: an index is past the vertices; the mesh is left empty");
      _vertices.clear();
      _indices.clear();
    }
  }
}

Bounds MeshCollider::WorldBounds() const {
  const glm::mat4& m = GetNode().LocalToWorld();
  Bounds b;
  if (_vertices.empty()) {
    b.min = b.max = GetNode().Position();
    return b;
  }
  for (size_t i = 0; i < _vertices.size(); ++i) {
    // The centre is added before the matrix, so it is scaled and turned with the node.
    // Transforming each vertex keeps the box tight under rotation.
    glm::vec3 w = glm::vec3(m * glm::vec4(_vertices[i] + Center(), 1.0f));
    if (i == 0)
      b.min = b.max = w;
    else
      b.Encapsulate(w);
  }
  return b;
}

bool MeshCollider::ContainsPoint(const glm::vec3&) const { return false; }

ENG_COMPONENT(MeshCollider);

}  // namespace eng
