#include "engine/render/MeshRenderer.h"

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

MeshRenderer::MeshRenderer() = default;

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
  _private[0].reset();
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<eng::Material>> materials) {
  _shared = std::move(materials);
  _private.assign(_shared.size(), nullptr);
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
  if (!_private[slot])
    _private[slot] = _shared[slot] ? _shared[slot]->Clone() : std::make_shared<eng::Material>("Default (Instance)");
  return *_private[slot];
}

bool MeshRenderer::HasPrivateMaterial(size_t slot) const { return slot < _private.size() && _private[slot]; }

void MeshRenderer::SetColor(const glm::vec4& color) { Material(0).SetColor(color); }

const std::shared_ptr<Material>& MeshRenderer::DrawnMaterial(size_t slot) const {
  static const std::shared_ptr<eng::Material> none;
  if (slot >= _shared.size()) return none;
  return _private[slot] ? _private[slot] : _shared[slot];
}

void MeshRenderer::OnEnabled() { RenderWorld::Of(GetScene()).Add(this); }
void MeshRenderer::OnDisabled() {
  if (auto* world = GetScene().FindSystem<RenderWorld>()) world->Remove(this);
}

}  // namespace eng
