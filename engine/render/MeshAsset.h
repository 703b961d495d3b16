#pragma once
// Meshes named by content. A renderer's "_mesh" field holds either a procedural shape,
// "primitive:box" (also plane, sphere, cylinder, capsule, cone) sized by "_meshSize" (the
// shape's bounding size: a capsule of [0.5, 1.8, 0.5] is 0.5 wide and 1.8 tall), or the
// resource path of a ".mesh" file: a small mesh asset put together from sized, placed and
// coloured primitive parts and/or raw vertex streams, for low-poly figures and level pieces:
//   { "_parts": [ { "_primitive": "capsule", "_size": [0.5, 1.2, 0.5], "_position": [0, 0.6, 0],
//                   "_rotation": [0, 0, 0], "_color": "#3366FF", "_subMesh": 0, "_bone": -1,
//                   "_segments": 0 } ],
//     "_vertices": [[x, y, z], ...], "_normals": [...], "_uvs": [...], "_colors": [...],
//     "_triangles": [i, j, k, ...] }
// Part colours become vertex colours (multiplied by the material's colour); "_subMesh" picks
// the material slot a part draws with; "_bone" ties a part rigidly to that bone of a skinned
// renderer. Meshes are shared: every renderer naming the same shape and size gets one mesh,
// so equal objects draw instanced.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/Asset.h"
#include "engine/content/Color.h"

namespace eng {

class Fields;
class Mesh;

struct MeshPart {
  std::string primitive = "box";
  glm::vec3 size{1.0f};
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Color color;
  int subMesh = 0;
  int bone = -1;
  int segments = 0;
  void Describe(Fields& f);
};

class MeshAsset : public Asset {
 public:
  MeshAsset();
  // Never null; empty when the file described nothing usable.
  const std::shared_ptr<Mesh>& Get() const { return _mesh; }

  void Describe(Fields& f) override;
  void OnLoaded() override;

 private:
  std::vector<MeshPart> _parts;
  std::vector<glm::vec3> _vertices, _normals;
  std::vector<glm::vec2> _uvs;
  std::vector<Color> _colors;
  std::vector<uint32_t> _triangles;
  std::shared_ptr<Mesh> _mesh;
};

// A procedural shape by kind ("box", "capsule", ...) at a bounding size; a new mesh each
// call. Null with the reason in `error` for an unknown kind or a size that is not positive.
// `segments` 0 keeps the shape's default detail (for a plane: its subdivisions).
std::shared_ptr<Mesh> BuildPrimitive(const std::string& kind, const glm::vec3& size, int segments,
                                     std::string& error);

// The mesh a "_mesh" field names: "primitive:<kind>" (shared per kind, size and detail while
// anything holds it) or a ".mesh" resource path. Null with the reason in `error`.
std::shared_ptr<Mesh> MeshFromSource(const std::string& source, const glm::vec3& size, int segments,
                                     std::string& error);

}  // namespace eng
