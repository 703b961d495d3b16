#pragma once
// A mesh: vertex streams (positions, normals, texture coordinates, colours, bone weights),
// one index list cut into sub-meshes (one per material slot) and the bind poses of a skinned
// mesh. Shared between renderers through std::shared_ptr. The game may rewrite any stream
// every frame: a stream of the same length reuses its storage and its GPU buffer, so steady
// rewriting does not allocate. The GPU copy is made lazily by the renderer; this header knows
// no GL.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Bounds.h"
#include "engine/scene/Object.h"

namespace eng {

// Up to four bones per vertex; weights should add up to 1.
struct BoneWeight {
  glm::u8vec4 index{0};
  glm::vec4 weight{1.0f, 0.0f, 0.0f, 0.0f};
};

// A range of the index list drawn with one material slot.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct MeshGpu;

class Mesh : public Object {
 public:
  explicit Mesh(std::string name = "Mesh");
  ~Mesh() override;

  // --- streams (copied in; same length as before reuses storage) ---
  void SetVertices(std::span<const glm::vec3> positions);
  void SetNormals(std::span<const glm::vec3> normals);
  void SetUVs(std::span<const glm::vec2> uvs);
  void SetColors(std::span<const glm::vec4> colors);
  void SetBoneWeights(std::span<const BoneWeight> weights);
  // Triangles as index triples; front faces wind clockwise as seen from outside.
  void SetTriangles(std::span<const uint32_t> indices);
  // Sub-mesh ranges; empty means one sub-mesh over the whole index list.
  void SetSubMeshes(std::span<const SubMesh> subMeshes);
  // Bone-space to mesh-space inverse of each bone's pose when the mesh was bound.
  void SetBindPoses(std::span<const glm::mat4> bindPoses);
  void Clear();

  const std::vector<glm::vec3>& Vertices() const { return _positions; }
  const std::vector<glm::vec3>& Normals() const { return _normals; }
  const std::vector<glm::vec2>& UVs() const { return _uvs; }
  const std::vector<glm::vec4>& Colors() const { return _colors; }
  const std::vector<BoneWeight>& BoneWeights() const { return _boneWeights; }
  const std::vector<uint32_t>& Triangles() const { return _indices; }
  const std::vector<glm::mat4>& BindPoses() const { return _bindPoses; }
  size_t VertexCount() const { return _positions.size(); }
  size_t TriangleCount() const { return _indices.size() / 3; }
  size_t SubMeshCount() const { return _subMeshes.empty() ? 1 : _subMeshes.size(); }
  SubMesh GetSubMesh(size_t index) const;

  // Face normals averaged per vertex (shared vertices come out smooth).
  void RecalculateNormals();
  // Axis-aligned box of the vertices, in mesh space.
  void RecalculateBounds();
  const Bounds& GetBounds() const { return _bounds; }

  // Hint that the mesh is rewritten often (a streaming GPU buffer).
  void MarkDynamic() { _dynamic = true; }
  bool Dynamic() const { return _dynamic; }

  // Bumped by every change; the GPU copy follows it.
  uint64_t Version() const { return _version; }
  // Content checks the renderer makes before drawing: indices in range, streams matching
  // the vertex count. Logs once per version what is wrong; false means "do not draw".
  bool Validate() const;

  MeshGpu* Gpu() const { return _gpu.get(); }
  MeshGpu& EnsureGpu();

 private:
  void Touch(uint32_t streamBit);

  std::vector<glm::vec3> _positions;
  std::vector<glm::vec3> _normals;
  std::vector<glm::vec2> _uvs;
  std::vector<glm::vec4> _colors;
  std::vector<BoneWeight> _boneWeights;
  std::vector<uint32_t> _indices;
  std::vector<SubMesh> _subMeshes;
  std::vector<glm::mat4> _bindPoses;
  Bounds _bounds;
  bool _dynamic = false;
  uint64_t _version = 1;
  uint32_t _dirtyStreams = ~0u;
  mutable uint64_t _validatedVersion = 0;
  mutable bool _valid = false;
  std::unique_ptr<MeshGpu, void (*)(MeshGpu*)> _gpu{nullptr, nullptr};

  friend struct MeshGpu;
};

}  // namespace eng
