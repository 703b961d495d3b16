/*
 * Reads renderer skin elements from content and finds elements by kind. On loading, Describe also
 * checks the bone count and builds the mesh, so the skin controller finds it ready when a skin is
 * applied.
 */
#include "game/characters/CharacterSkinInfo.h"

#include "engine/render/MeshAsset.h"
#include "engine/scene/Node.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

void RendererSkinElement::Describe(eng::Fields& f) {
  f("Type", Type);
  f("Mesh", Mesh);
  f("MeshSize", MeshSize);
  f("Materials", Materials);
  f("Bones", Bones);
  if (!f.IsLoading()) return;
  // A draw takes at most this many bones; more would draw the part unskinned at its node.
  if (Bones.size() > static_cast<size_t>(eng::SkinnedMeshRenderer::MaxBones))
    f.Error("Bones lists " + std::to_string(Bones.size()) + " bones; a skinned part draws at most " +
            std::to_string(eng::SkinnedMeshRenderer::MaxBones));
  // Dropped first, so loading again with an empty or failing Mesh leaves null, not the earlier
  // mesh.
  _mesh.reset();
  if (!Mesh.empty()) {
    std::string error;
    _mesh = eng::MeshFromSource(Mesh, MeshSize, 0, error);
    if (!_mesh) f.Error("Mesh '" + Mesh + "': " + error);
  }
}

const RendererSkinElement* RendererSkinInfo::Find(SkinType type) const {
  // When a kind is listed twice, the first element wins.
  for (const RendererSkinElement& element : SkinElements)
    if (element.Type == type) return &element;
  return nullptr;
}

const ObjectSkinElement* ObjectSkinInfo::Find(SkinType type) const {
  for (const ObjectSkinElement& element : SkinElements)
    if (element.Type == type) return &element;
  return nullptr;
}

}  // namespace game
