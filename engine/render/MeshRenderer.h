#pragma once
// Draws a shared mesh at its node with one material per sub-mesh. Materials are shared
// between renderers; Material(slot) gives this renderer its own copy on first use, so a
// run-time colour change touches only this renderer. Setting a shared material drops the
// private copy of that slot; the renderer keeps the dropped copy's storage (when nobody
// else holds it) and makes the next copy of the slot in it, so a character that changes
// skin and team colours often makes no heap call for it. Visibility is the component's enabled flag and the node's
// active state; the node's layer must be in the camera's mask.
//
// Content ("MeshRenderer" in a template):
//   "_mesh": "primitive:capsule" or "Meshes/Guard.mesh" (engine/render/MeshAsset.h),
//   "_meshSize": [x, y, z] (a primitive's bounding size), "_meshSegments": 0 (default detail),
//   "_materials": ["Materials/Skin.mat", ...] (one per sub-mesh), or, with no materials, an
//   inline "_color": "#RRGGBB[AA]" and "_lit": true.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {

class Mesh;
class Material;
class MaterialAsset;

class MeshRenderer : public Component {
 public:
  MeshRenderer();
  explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<eng::Material> material = nullptr);
  ~MeshRenderer() override;

  const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

  // Slot 0's shared material, and the whole array.
  const std::shared_ptr<eng::Material>& SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<eng::Material> material);
  const std::vector<std::shared_ptr<eng::Material>>& SharedMaterials() const { return _shared; }
  void SetSharedMaterials(const std::vector<std::shared_ptr<eng::Material>>& materials);
  void SetSharedMaterials(std::vector<std::shared_ptr<eng::Material>>&& materials);
  size_t MaterialCount() const { return _shared.size(); }

  // This renderer's own copy of a slot's material, made from the shared one on first use
  // (from a default white material when the slot is empty). Logged and slot 0 used when
  // the slot is past the end.
  eng::Material& Material(size_t slot = 0);
  bool HasPrivateMaterial(size_t slot = 0) const;
  // Shorthand for Material(0).SetColor(color).
  void SetColor(const glm::vec4& color);
  // What draws in a slot: the private copy if there is one, else the shared material
  // (may be null: the renderer's default material is used).
  const std::shared_ptr<eng::Material>& DrawnMaterial(size_t slot) const;

  bool IsSkinned() const { return _skinned; }

  // What content named as the mesh ("primitive:box", a ".mesh" path); empty when set in code.
  const std::string& MeshSource() const { return _meshSource; }

  void Describe(Fields& f) override;

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  bool _skinned = false;

 private:
  std::shared_ptr<Mesh> _mesh;
  std::vector<std::shared_ptr<eng::Material>> _shared;
  std::vector<std::shared_ptr<eng::Material>> _private;  // same length as _shared; null: none
  // Dropped private copies held only here, kept for the slot's next copy; never drawn.
  std::vector<std::shared_ptr<eng::Material>> _spare;
  void DropPrivateCopies();
  // Content fields, resolved into the above when loaded.
  std::string _meshSource;
  glm::vec3 _meshSize{1.0f};
  int _meshSegments = 0;
  std::vector<Ref<MaterialAsset>> _materialAssets;
  eng::Color _color;
  bool _lit = true;
};

}  // namespace eng
