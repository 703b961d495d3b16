/*
 * Keeps a node's mesh and its materials, and hands out per-renderer material copies only when a
 * caller asks to change one. Each slot has a shared material and, optionally, a private copy that
 * takes its place when drawing; both arrays must stay the same length, since slot lookups index
 * one by the other's size. Replacing shared materials retires the private copies into a spare
 * list, from which later copies are refilled. Loading fields resolves the named mesh first and the
 * materials second, because the slot count is then stretched to the mesh's sub-mesh count.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/RenderContentInternal.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

MeshRenderer::MeshRenderer() = default;

// Even a null material leaves one slot here, whereas the default constructor leaves none until a
// material is set or asked for.
MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<eng::Material> material)
    : _mesh(std::move(mesh)) {
  SetSharedMaterial(std::move(material));
}

MeshRenderer::~MeshRenderer() = default;

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const {
  static const std::shared_ptr<eng::Material> none;
  return _shared.empty() ? none : _shared[0];
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<eng::Material> material) {
  if (_shared.empty()) {
    _shared.resize(1);
    _private.resize(1);
  }
  _shared[0] = std::move(material);
  if (_private[0]) {
    if (_spare.empty()) _spare.resize(1);
    // A use count of 1 means nobody else holds the copy. Refilling one that is still held
    // elsewhere would change that holder's material too.
    if (_private[0].use_count() == 1) _spare[0] = std::move(_private[0]);
    _private[0].reset();
  }
}

void MeshRenderer::DropPrivateCopies() {
  if (_spare.size() < _private.size()) _spare.resize(_private.size());
  for (size_t i = 0; i < _private.size(); ++i) {
    if (!_private[i]) continue;
    // One held elsewhere too (a fade holding the drawn material) stays with its holder.
    if (_private[i].use_count() == 1) _spare[i] = std::move(_private[i]);
    _private[i].reset();
  }
}

void MeshRenderer::SetSharedMaterials(const std::vector<std::shared_ptr<eng::Material>>& materials) {
  // Must come before the resize below: it empties every slot, so the resized array holds only
  // nulls and no old copy covers a new shared material.
  DropPrivateCopies();
  _shared = materials;  // keeps this renderer's storage when the count fits
  _private.resize(_shared.size());
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<eng::Material>>&& materials) {
  DropPrivateCopies();
  _shared = std::move(materials);
  _private.resize(_shared.size());
}

Material& MeshRenderer::Material(size_t slot) {
  if (_shared.empty()) {
    _shared.resize(1);
    _private.resize(1);
  }
  if (slot >= _shared.size()) {
    Log::Error("MeshRenderer on '" + GetNode().Path() + "': material slot " + std::to_string(slot) + " of " +
               std::to_string(_shared.size()) + "; slot 0 used");
    slot = 0;
  }
  if (!_private[slot]) {
    // A spare is refilled only when there is a shared look to copy into it; an empty slot gets a
    // fresh default material instead.
    if (slot < _spare.size() && _spare[slot] && _shared[slot]) {
      _spare[slot]->CopyLookFrom(*_shared[slot]);
      _private[slot] = std::move(_spare[slot]);
    } else {
      _private[slot] =
          _shared[slot] ? _shared[slot]->Clone() : std::make_shared<eng::Material>("Default (Instance)");
    }
  }
  return *_private[slot];
}

bool MeshRenderer::HasPrivateMaterial(size_t slot) const { return slot < _private.size() && _private[slot]; }

void MeshRenderer::SetColor(const glm::vec4& color) { Material(0).SetColor(color); }

const std::shared_ptr<Material>& MeshRenderer::DrawnMaterial(size_t slot) const {
  // The result is a reference, so the null case needs an object that outlives the call.
  static const std::shared_ptr<eng::Material> none;
  if (slot >= _shared.size()) return none;
  return _private[slot] ? _private[slot] : _shared[slot];
}

void MeshRenderer::OnEnabled() { RenderWorld::Of(GetScene()).Add(this); }
void MeshRenderer::OnDisabled() {
  if (auto* world = GetScene().FindSystem<RenderWorld>()) world->Remove(this);
}

ENG_COMPONENT(MeshRenderer);

void MeshRenderer::Describe(Fields& f) {
  f("_mesh", _meshSource);
  f("_meshSize", _meshSize);
  f("_meshSegments", _meshSegments);
  f("_materials", _materialAssets);
  f("_color", _color);
  f("_lit", _lit);
  // What the renderer draws now; clones of a live tree share it (code-made meshes too).
  f("sharedMesh", _mesh);
  f("sharedMaterials", _shared);
  f("privateMaterials", _private);
  if (f.GetMode() == Fields::Mode::Apply) {
    // A copy's private materials are its own.
    for (auto& m : _private)
      if (m) m = m->Clone();
    return;
  }
  if (!f.IsLoading()) return;
  if (!_meshSource.empty()) {
    std::string error;
    _mesh = MeshFromSource(_meshSource, _meshSize, _meshSegments, error);
    if (!_mesh) f.Error("_mesh: " + error + "; nothing is drawn");
  }
  // A null entry becomes the inline material instead of being skipped, so later materials keep
  // their slot numbers.
  if (!_materialAssets.empty()) {
    std::vector<std::shared_ptr<eng::Material>> materials;
    for (const Ref<MaterialAsset>& asset : _materialAssets)
      materials.push_back(asset ? asset->Get() : InlineMaterial(_color, _lit));
    SetSharedMaterials(std::move(materials));
  } else if (!SharedMaterial() || SharedMaterial()->Name() == InlineMaterialName) {
    // Fields loaded into a live renderer keep a material it was given in code.
    SetSharedMaterial(InlineMaterial(_color, _lit));
  }
  // Materials [A, B] on a mesh with four sub-meshes become [A, B, B, B]. The branches above leave
  // at least one slot, which back() needs.
  if (_mesh && _mesh->SubMeshCount() > _shared.size()) {
    // Sub-meshes past the named materials draw with the last one rather than not at all.
    std::vector<std::shared_ptr<eng::Material>> materials = _shared;
    materials.resize(_mesh->SubMeshCount(), materials.back());
    SetSharedMaterials(std::move(materials));
  }
}

}  // namespace eng
