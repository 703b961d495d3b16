/*
 * Holds vertex and index streams in main memory and mirrors them into GL buffers when a draw needs
 * them. Setters copy their data, mark the stream dirty and raise the version. MeshGpu::Prepare
 * then validates the mesh, creates GL objects if the current context has none for it, uploads what
 * is dirty and leaves the vertex array bound. Because the full data stays here, everything can be
 * uploaded again after a context is replaced. Prepare needs a current GL context; the setters do
 * not.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/MeshGpu.h"

namespace eng {

namespace {

// Bit n belongs to buffer n in Prepare. The six bits together make 0x3F, so setting streams one by
// one never produces ~0u, which Prepare reads as a request to set up the attributes as well.
enum StreamBit : uint32_t {
  BitPositions = 1u << 0,
  BitNormals = 1u << 1,
  BitUvs = 1u << 2,
  BitColors = 1u << 3,
  BitBones = 1u << 4,
  BitIndices = 1u << 5,
};

template <class T>
void CopyInto(std::vector<T>& into, std::span<const T> from) {
  // assign keeps the capacity when it suffices: rewriting a mesh each frame does not allocate.
  into.assign(from.begin(), from.end());
}

}  // namespace

Mesh::Mesh(std::string name) { SetName(std::move(name)); }
Mesh::~Mesh() = default;

void Mesh::Touch(uint32_t bits) {
  _dirtyStreams |= bits;
  ++_version;
}

void Mesh::SetVertices(std::span<const glm::vec3> positions) {
  CopyInto(_positions, positions);
  // Bounds follow the positions automatically; normals do not and need their own call.
  RecalculateBounds();
  Touch(BitPositions);
}
void Mesh::SetNormals(std::span<const glm::vec3> normals) { CopyInto(_normals, normals); Touch(BitNormals); }
void Mesh::SetUVs(std::span<const glm::vec2> uvs) { CopyInto(_uvs, uvs); Touch(BitUvs); }
void Mesh::SetColors(std::span<const glm::vec4> colors) { CopyInto(_colors, colors); Touch(BitColors); }
void Mesh::SetBoneWeights(std::span<const BoneWeight> weights) { CopyInto(_boneWeights, weights); Touch(BitBones); }
void Mesh::SetTriangles(std::span<const uint32_t> indices) { CopyInto(_indices, indices); Touch(BitIndices); }
// Sub-meshes and bind poses have no GL buffer, so no bit is set. The version still rises, which
// makes Validate check the new ranges.
void Mesh::SetSubMeshes(std::span<const SubMesh> subMeshes) { CopyInto(_subMeshes, subMeshes); Touch(0); }
void Mesh::SetBindPoses(std::span<const glm::mat4> bindPoses) { CopyInto(_bindPoses, bindPoses); Touch(0); }

void Mesh::Clear() {
  _positions.clear();
  _normals.clear();
  _uvs.clear();
  _colors.clear();
  _boneWeights.clear();
  _indices.clear();
  _subMeshes.clear();
  _bindPoses.clear();
  _bounds = {};
  Touch(~0u);
}

SubMesh Mesh::GetSubMesh(size_t index) const {
  // This test must come first: size() - 1 on an empty list would wrap around. With two ranges,
  // index 5 returns the second.
  if (_subMeshes.empty()) return {0, static_cast<uint32_t>(_indices.size())};
  return _subMeshes[std::min(index, _subMeshes.size() - 1)];
}

void Mesh::RecalculateNormals() {
  _normals.assign(_positions.size(), glm::vec3(0.0f));
  // An incomplete last triple is skipped, as are triangles with bad indices below, because this
  // may run before Validate has seen the mesh.
  for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
    uint32_t a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
    if (a >= _positions.size() || b >= _positions.size() || c >= _positions.size()) continue;
    // Clockwise front faces: (b - a) x (c - a) points out of the front.
    glm::vec3 n = glm::cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
    // The cross product's length is twice the triangle's area, so larger faces pull harder on a
    // shared vertex. For a (0,0,0), b (0,0,1), c (1,0,0) it is (0,1,0).
    _normals[a] += n;
    _normals[b] += n;
    _normals[c] += n;
  }
  for (auto& n : _normals) {
    float len = glm::length(n);
    // Vertices without a usable triangle, or whose faces cancel out, point up instead of dividing
    // by zero.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
  Touch(BitNormals);
}

void Mesh::RecalculateBounds() {
  if (_positions.empty()) {
    _bounds = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  _bounds.min = _bounds.max = _positions[0];
  for (const auto& p : _positions) {
    _bounds.min = glm::min(_bounds.min, p);
    _bounds.max = glm::max(_bounds.max, p);
  }
}

bool Mesh::Validate() const {
  // The result is cached per version, so a faulty mesh logs once and not on each draw. The
  // versions start at 0 and 1, so the first call does run the checks.
  if (_validatedVersion == _version) return _valid;
  _validatedVersion = _version;
  // Set ahead of the checks so that every early return leaves a cached failure.
  _valid = false;
  std::string where = "Mesh '" + Name() + "': ";
  size_t n = _positions.size();
  if (_indices.size() % 3 != 0) {
    Log::Error(where + "index count " + std::to_string(_indices.size()) + " is not a multiple of 3");
    return false;
  }
  for (size_t i = 0; i < _indices.size(); ++i)
    if (_indices[i] >= n) {
      Log::Error(where + "index " + std::to_string(_indices[i]) + " at " + std::to_string(i) +
                 " is past the " + std::to_string(n) + " vertices");
      return false;
    }
  // Widened before adding: in 32 bits, a first index of 4294967295 plus a count of 2 would wrap to
  // 1 and pass.
  for (const auto& s : _subMeshes)
    if (static_cast<size_t>(s.firstIndex) + s.indexCount > _indices.size()) {
      Log::Error(where + "a sub-mesh runs past the index list");
      return false;
    }
  // A mismatched stream only warns, since Prepare can put default values in its place. An empty
  // stream is normal and stays silent.
  auto checkStream = [&](size_t count, const char* stream) {
    if (count != 0 && count != n)
      Log::Warning(where + std::to_string(count) + " " + stream + " for " + std::to_string(n) +
                   " vertices; the stream is ignored");
  };
  checkStream(_normals.size(), "normals");
  checkStream(_uvs.size(), "texture coordinates");
  checkStream(_colors.size(), "colours");
  checkStream(_boneWeights.size(), "bone weights");
  _valid = true;
  return true;
}

MeshGpu& Mesh::EnsureGpu() {
  // Makes no GL calls; the GL names come later in Prepare. The deleter must be set along with the
  // pointer, as the member starts with a null one.
  if (!_gpu) _gpu = {new MeshGpu(), &MeshGpu::Destroy};
  return *_gpu;
}

// --- GPU side ---

void MeshGpu::Destroy(MeshGpu* gpu) {
  // The names mean something only in the context generation that made them; for a dead one, only
  // the struct is freed.
  if (gl::Alive(gpu->generation)) {
    glDeleteVertexArrays(1, &gpu->vao);
    glDeleteBuffers(StreamCount, gpu->buffers);
  }
  delete gpu;
}

namespace {

// Uploads one stream into its buffer, growing the buffer only when it must.
void UploadStream(MeshGpu& gpu, int stream, GLenum target, const void* data, size_t bytes, bool dynamic) {
  glBindBuffer(target, gpu.buffers[stream]);
  // Capacity only grows: after 1200 bytes, an upload of 600 reuses the buffer and the next 1200
  // still fit. The zero test makes the first upload allocate storage even for an empty stream.
  if (bytes > gpu.capacity[stream] || gpu.capacity[stream] == 0) {
    glBufferData(target, static_cast<GLsizeiptr>(std::max<size_t>(bytes, 4)), data,
                 dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    gpu.capacity[stream] = std::max<size_t>(bytes, 4);
  } else if (bytes > 0) {
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  }
}

// Vertex attributes keep a buffer for every stream: a stream the mesh lacks gets a buffer of
// its default value, since the value of a disabled attribute is context state, not mesh state.
template <class T>
const void* StreamOrDefault(const std::vector<T>& stream, size_t vertices, const T& fallback) {
  if (stream.size() == vertices) return stream.data();
  // Shared by all streams of the same element type, so the returned pointer must be used up before
  // the next such call. UploadStream does so, as GL copies the data during the call.
  static std::vector<T> scratch;  // grows to the largest mesh once, then is reused
  scratch.assign(vertices, fallback);
  return scratch.data();
}

void FloatAttribute(GLuint location, GLuint buffer, GLint size, GLsizei stride, size_t offset) {
  // glVertexAttribPointer records whichever array buffer is bound at that moment, so the bind has
  // to come first.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace

bool MeshGpu::Prepare(Mesh& mesh) {
  // Failure leaves the dirty bits set, so the changes are still uploaded once the content is
  // valid.
  if (!mesh.Validate()) return false;
  MeshGpu& gpu = mesh.EnsureGpu();
  if (!gl::Alive(gpu.generation)) {
    // Old names went with their context and are dropped without deleting. Resetting the capacities
    // forces fresh storage, and setting every bit uploads all streams again.
    gpu = MeshGpu{};
    gpu.generation = gl::LiveGeneration();
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(StreamCount, gpu.buffers);
    mesh._dirtyStreams = ~0u;
  }
  // Bound before any upload because the index buffer binding is part of the vertex array's state;
  // otherwise the upload would change whichever vertex array was bound.
  glBindVertexArray(gpu.vao);
  if (mesh._dirtyStreams == 0) return true;

  const size_t n = mesh._positions.size();
  const bool dyn = mesh._dynamic;
  const uint32_t dirty = mesh._dirtyStreams;
  // A missing stream's default buffer follows the vertex count.
  auto needs = [&](uint32_t bit, size_t count) { return (dirty & bit) || (count != n && (dirty & BitPositions)); };
  if (dirty & BitPositions)
    UploadStream(gpu, 0, GL_ARRAY_BUFFER, mesh._positions.data(), n * sizeof(glm::vec3), dyn);
  if (needs(BitNormals, mesh._normals.size()))
    UploadStream(gpu, 1, GL_ARRAY_BUFFER, StreamOrDefault(mesh._normals, n, glm::vec3(0, 1, 0)),
                 n * sizeof(glm::vec3), dyn);
  if (needs(BitUvs, mesh._uvs.size()))
    UploadStream(gpu, 2, GL_ARRAY_BUFFER, StreamOrDefault(mesh._uvs, n, glm::vec2(0)), n * sizeof(glm::vec2), dyn);
  if (needs(BitColors, mesh._colors.size()))
    UploadStream(gpu, 3, GL_ARRAY_BUFFER, StreamOrDefault(mesh._colors, n, glm::vec4(1)), n * sizeof(glm::vec4), dyn);
  // The default entry puts full weight on bone 0.
  if (needs(BitBones, mesh._boneWeights.size()))
    UploadStream(gpu, 4, GL_ARRAY_BUFFER, StreamOrDefault(mesh._boneWeights, n, BoneWeight{}),
                 n * sizeof(BoneWeight), dyn);
  if (dirty & BitIndices)
    UploadStream(gpu, 5, GL_ELEMENT_ARRAY_BUFFER, mesh._indices.data(), mesh._indices.size() * sizeof(uint32_t), dyn);

  // Also true after Clear, where repeating the setup is harmless. Later growth needs no new setup,
  // because glBufferData keeps the buffer's name.
  if (dirty == ~0u) {  // a fresh vertex array: point its attributes at the streams once
    FloatAttribute(AttrPosition, gpu.buffers[0], 3, 0, 0);
    FloatAttribute(AttrNormal, gpu.buffers[1], 3, 0, 0);
    FloatAttribute(AttrUv, gpu.buffers[2], 2, 0, 0);
    FloatAttribute(AttrColor, gpu.buffers[3], 4, 0, 0);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[4]);
    glEnableVertexAttribArray(AttrBoneIndex);
    // The integer variant keeps bone indices as integers in the shader; FloatAttribute would
    // describe them as floats.
    glVertexAttribIPointer(AttrBoneIndex, 4, GL_UNSIGNED_BYTE, sizeof(BoneWeight),
                           reinterpret_cast<const void*>(offsetof(BoneWeight, index)));
    FloatAttribute(AttrBoneWeight, gpu.buffers[4], 4, sizeof(BoneWeight), offsetof(BoneWeight, weight));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[5]);
  }
  mesh._dirtyStreams = 0;
  return true;
}

}  // namespace eng
