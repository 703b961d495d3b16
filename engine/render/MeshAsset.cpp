/*
 * Builds meshes from raw vertex streams, primitive parts or a "primitive:" name. For an asset,
 * Describe() reads the fields and drops or repairs bad ones, and OnLoaded() then merges the raw
 * streams and the parts into one Mesh, relying on those checks for its indexing. BuildPrimitive()
 * serves both steps as well as MeshFromSource(), which shares equal primitives and otherwise loads
 * an asset by path.
 */
#include "engine/render/MeshAsset.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderContentInternal.h"

namespace eng {

ENG_ASSET(MeshAsset);

namespace {

constexpr std::string_view PrimitivePrefix = "primitive:";
constexpr int MaxSegments = 128;

[[maybe_unused]] const bool registered = [] {
  Resources::RegisterLoader(".mesh", JsonFieldsLoader([] { return std::unique_ptr<Asset>(new MeshAsset()); }));
  return true;
}();

}  // namespace

std::shared_ptr<Mesh> BuildPrimitive(const std::string& kind, const glm::vec3& size, int segments,
                                     std::string& error) {
  // The negated test refuses NaN too. A positive x also matters below, where depth is divided by
  // it.
  if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) {
    error = "the size of a \"" + kind + "\" must be positive in x, y and z";
    return nullptr;
  }
  if (segments < 0 || segments > MaxSegments) {
    error = "segments must be 0 (the default) to " + std::to_string(MaxSegments);
    return nullptr;
  }
  // Round shapes take their radius from x and their height from y; z scales them (an
  // ellipse) only when it differs from x, which the caller gets by scaling its node.
  float radius = size.x * 0.5f;
  // Few sides by default: the game is low-poly and flat-shaded, so the facets should read.
  int round = segments > 0 ? std::max(segments, 3) : 12;
  // For round shapes the side count is now 12 by default, or 3 to 128: a request for 1 or 2 is
  // raised to 3, the fewest that enclose a volume.
  std::shared_ptr<Mesh> mesh;
  if (kind == "box") {
    mesh = primitives::Box(size);
  } else if (kind == "plane") {
    mesh = primitives::Plane(size.x, size.z, std::max(segments, 1));
  } else if (kind == "sphere") {
    // Two thirds as many for the second count: 12 gives 8, and 3 gives the minimum of 2.
    mesh = primitives::Sphere(radius, round, std::max(round * 2 / 3, 2));
  } else if (kind == "cylinder") {
    mesh = primitives::Cylinder(radius, size.y, round);
  } else if (kind == "capsule") {
    // A capsule cannot be shorter than its two caps, so a size of 1 x 0.5 uses a height of 1.
    mesh = primitives::Capsule(radius, std::max(size.y, size.x), round);
  } else if (kind == "cone") {
    mesh = primitives::Cone(radius, size.y, round);
  } else {
    error = "unknown primitive \"" + kind + "\" (box, plane, sphere, cylinder, capsule, cone)";
    return nullptr;
  }
  if (kind != "box" && kind != "plane" && size.z != size.x) {
    // Stretch round shapes to their depth so the bounding size holds on every axis.
    std::vector<glm::vec3> v = mesh->Vertices();
    // A size of {2, 1, 3} has radius 1, so z is multiplied by 1.5 and the half depth becomes 1.5.
    // Uneven scaling tilts the surface, hence the new normals below.
    for (glm::vec3& p : v) p.z *= size.z / size.x;
    mesh->SetVertices(v);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
  }
  mesh->SetName("primitive:" + kind);
  return mesh;
}

std::shared_ptr<Mesh> MeshFromSource(const std::string& source, const glm::vec3& size, int segments,
                                     std::string& error) {
  if (source.starts_with(PrimitivePrefix)) {
    static std::unordered_map<std::string, std::weak_ptr<Mesh>> shared;
    char key[160];
    // Nine significant digits tell any two different floats apart, so unequal sizes do not share a
    // key.
    std::snprintf(key, sizeof key, "%s|%.9g|%.9g|%.9g|%d", source.c_str(), size.x, size.y, size.z, segments);
    if (auto it = shared.find(key); it != shared.end())
      if (auto held = it->second.lock()) return held;
    std::shared_ptr<Mesh> mesh = BuildPrimitive(source.substr(PrimitivePrefix.size()), size, segments, error);
    // Only successes are remembered; a bad request is tried again and sets its error again.
    if (mesh) shared[key] = mesh;
    return mesh;
  }
  Ref<MeshAsset> asset = Resources::Load<MeshAsset>(source);
  // An asset whose mesh has no vertices counts as missing. For a file, size and segments have no
  // effect.
  if (!asset || asset->Get()->VertexCount() == 0) {
    error = "no mesh at \"" + source + "\" (name a \".mesh\" file or \"primitive:box\" and the like)";
    return nullptr;
  }
  return asset->Get();
}

void MeshPart::Describe(Fields& f) {
  f("_primitive", primitive);
  f("_size", size);
  f("_position", position);
  f("_rotation", rotation);
  f("_color", color);
  f("_subMesh", subMesh);
  f("_bone", bone);
  f("_segments", segments);
}

MeshAsset::MeshAsset() : _mesh(std::make_shared<Mesh>("Mesh")) {}

void MeshAsset::Describe(Fields& f) {
  f("_parts", _parts);
  f("_vertices", _vertices);
  f("_normals", _normals);
  f("_uvs", _uvs);
  f("_colors", _colors);
  f("_triangles", _triangles);
  if (!f.IsLoading()) return;
  // Bad raw streams are dropped whole rather than drawn wrong.
  size_t n = _vertices.size();
  bool bad = false;
  if (_triangles.size() % 3 != 0) {
    f.Error("_triangles: " + std::to_string(_triangles.size()) + " indices do not make whole triangles");
    bad = true;
  } else if (std::any_of(_triangles.begin(), _triangles.end(), [&](uint32_t i) { return i >= n; })) {
    f.Error("_triangles: an index is past the " + std::to_string(n) + " vertices");
    bad = true;
  }
  auto streamOk = [&](size_t count, const char* name) {
    // An empty stream means it was not given, which is allowed; OnLoaded() fills in for it.
    if (count == 0 || count == n) return true;
    f.Error(std::string(name) + ": " + std::to_string(count) + " entries for " + std::to_string(n) + " vertices");
    return false;
  };
  // The |= form still calls streamOk after an earlier failure, so one load reports the faults of
  // all three streams.
  bad |= !streamOk(_normals.size(), "_normals");
  bad |= !streamOk(_uvs.size(), "_uvs");
  bad |= !streamOk(_colors.size(), "_colors");
  if (bad) {
    _vertices.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    _triangles.clear();
  }
  for (size_t i = 0; i < _parts.size(); ++i) {
    MeshPart& part = _parts[i];
    std::string error;
    // Built only to test the values; OnLoaded() builds it again. A failed part keeps its place
    // with an empty primitive, which OnLoaded() skips, so later part numbers in messages still
    // match the file.
    if (!BuildPrimitive(part.primitive, part.size, part.segments, error)) {
      f.Error("_parts[" + std::to_string(i) + "]: " + error + "; the part is left out");
      part.primitive.clear();
    }
    // OnLoaded() makes a list for each number up to the highest used, so the limit also bounds
    // that growth.
    if (part.subMesh < 0 || part.subMesh > 31) {
      f.Error("_parts[" + std::to_string(i) + "]._subMesh must be 0 to 31; using 0");
      part.subMesh = 0;
    }
    // The index is stored in 8 bits, so 256 would wrap to bone 0.
    if (part.bone > 255) {
      f.Error("_parts[" + std::to_string(i) + "]._bone must be below 256; the part follows no bone");
      part.bone = -1;
    }
  }
}

void MeshAsset::OnLoaded() {
  std::vector<glm::vec3> positions = _vertices, normals = _normals;
  std::vector<glm::vec2> uvs = _uvs;
  std::vector<glm::vec4> colors;
  std::vector<BoneWeight> weights;
  // Raw triangles go into sub-mesh 0, together with the parts that name it.
  std::vector<std::vector<uint32_t>> bySubMesh(1, _triangles);
  bool anyColor = !_colors.empty();
  bool anyBone = false;
  // Colours and weights exist for the whole mesh or not at all, so this must be known before the
  // first vertex is added.
  for (const MeshPart& part : _parts) {
    anyColor |= part.color != Color();
    anyBone |= part.bone >= 0;
  }
  size_t raw = positions.size();
  // Raw vertices come first and part vertices are appended, so a missing raw stream needs filler
  // to keep the streams aligned. The upward normals are replaced further down.
  if (normals.size() != raw) normals.assign(raw, glm::vec3(0.0f, 1.0f, 0.0f));
  if (uvs.size() != raw) uvs.assign(raw, glm::vec2(0.0f));
  if (anyColor) {
    for (const Color& c : _colors) colors.push_back(c.ToVec4());
    colors.resize(raw, glm::vec4(1.0f));
  }
  // Raw vertices get the default weight, bone 0 at full strength.
  if (anyBone) weights.assign(raw, BoneWeight{});
  for (const MeshPart& part : _parts) {
    if (part.primitive.empty()) continue;
    std::string error;
    std::shared_ptr<Mesh> piece = BuildPrimitive(part.primitive, part.size, part.segments, error);
    if (!piece) continue;
    auto first = static_cast<uint32_t>(positions.size());
    // Normalised because a rotation from a file need not have unit length, which would distort the
    // part.
    glm::mat3 turn = glm::mat3_cast(glm::normalize(part.rotation));
    for (size_t v = 0; v < piece->VertexCount(); ++v) {
      positions.push_back(part.position + turn * piece->Vertices()[v]);
      normals.push_back(glm::normalize(turn * piece->Normals()[v]));
      uvs.push_back(v < piece->UVs().size() ? piece->UVs()[v] : glm::vec2(0.0f));
      if (anyColor) colors.push_back(part.color.ToVec4());
      if (anyBone) {
        BoneWeight w;
        w.index = glm::u8vec4(static_cast<uint8_t>(std::max(part.bone, 0)), 0, 0, 0);
        weights.push_back(w);
      }
    }
    // Growing to the highest number leaves empty lists for unused ones, so a sub-mesh number still
    // equals its material slot.
    if (bySubMesh.size() <= static_cast<size_t>(part.subMesh)) bySubMesh.resize(static_cast<size_t>(part.subMesh) + 1);
    // The piece counts its vertices from 0; with 24 vertices already present, its index 2 becomes
    // 26.
    for (uint32_t index : piece->Triangles()) bySubMesh[static_cast<size_t>(part.subMesh)].push_back(first + index);
  }
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;
  for (const auto& list : bySubMesh) {
    // Lists of 6 and 36 indices become the ranges {0, 6} and {6, 36}.
    subMeshes.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(list.size())});
    indices.insert(indices.end(), list.begin(), list.end());
  }
  // The same Mesh object is refilled, so existing holders see the result. Clearing first matters
  // because colours, weights and sub-meshes are set only when needed.
  _mesh->Clear();
  _mesh->SetName(ResourcePath().empty() ? std::string("Mesh") : ResourcePath());
  _mesh->SetVertices(positions);
  _mesh->SetNormals(normals);
  _mesh->SetUVs(uvs);
  if (anyColor) _mesh->SetColors(colors);
  if (anyBone) _mesh->SetBoneWeights(weights);
  _mesh->SetTriangles(indices);
  if (subMeshes.size() > 1) _mesh->SetSubMeshes(subMeshes);
  if (!_vertices.empty() && _normals.size() != _vertices.size()) {
    // Raw vertices without normals: computed (parts keep their own, set above).
    std::vector<glm::vec3> keep(normals.begin() + static_cast<std::ptrdiff_t>(raw), normals.end());
    // This recomputes the part normals too, so they were saved above and are put back after the
    // first raw entries.
    _mesh->RecalculateNormals();
    std::vector<glm::vec3> all = _mesh->Normals();
    std::copy(keep.begin(), keep.end(), all.begin() + static_cast<std::ptrdiff_t>(raw));
    _mesh->SetNormals(all);
  }
  _mesh->RecalculateBounds();
}

}  // namespace eng
