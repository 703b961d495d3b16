#pragma once
// The GPU copy of a Mesh (internal to the render module): one buffer per vertex stream and
// an index buffer in a vertex array. Streams upload when their part of the mesh changed, and
// all of them again under a new context.
#include <cstddef>
#include <cstdint>

#include "engine/render/Mesh.h"
#include "engine/render/RenderInternal.h"

namespace eng {

// Vertex attribute locations shared by every mesh shader.
enum AttributeLocation : GLuint {
  AttrPosition = 0,
  AttrNormal = 1,
  AttrUv = 2,
  AttrColor = 3,
  AttrBoneIndex = 4,
  AttrBoneWeight = 5,
  AttrInstanceModel = 6,  // four columns: 6..9
};

struct MeshGpu {
  static constexpr int StreamCount = 6;  // positions, normals, uvs, colours, bone weights, indices
  uint64_t generation = 0;
  GLuint vao = 0;
  GLuint buffers[StreamCount] = {};
  size_t capacity[StreamCount] = {};  // bytes allocated on the GPU per stream

  // Brings the GPU copy up to date and leaves its vertex array bound; false when the mesh
  // is not fit to draw (logged by Mesh::Validate).
  static bool Prepare(Mesh& mesh);
  static void Destroy(MeshGpu* gpu);
};

}  // namespace eng
