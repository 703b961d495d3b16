/*
 * Puts renderer skins on the figure's parts and takes them off again. SetSkin first has
 * KeepOwnLook record the parts as they are, then walks the containers, looks each kind up in the
 * skin and changes just what the found element supplies. Skinned parts are rebound through the
 * name map that AllBones builds on first use. RestoreOwnLook writes the record back.
 */
#include "game/characters/CharacterSkinController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Node.h"
#include "game/core/SkinnedMeshRendererUtils.h"

namespace game {

ENG_COMPONENT(CharacterSkinController);

void CharacterSkinController::Describe(eng::Fields& f) {
  f("_shouldCalculateBonesOnInitialize", _shouldCalculateBonesOnInitialize);
  f("_skeletonRoot", _skeletonRoot);
  f("_ignoredBones", _ignoredBones);
  f("_skinContainers", _skinContainers);
}

void CharacterSkinController::Initialize() {
  if (_shouldCalculateBonesOnInitialize) AllBones();
}

const CharacterSkinController::BoneMap& CharacterSkinController::AllBones() {
  if (_bonesBuilt) return _allBones;
  // Set even when there is no root: an empty map is then kept, so the skeleton root and ignored
  // bones must be in place before the first call.
  _bonesBuilt = true;
  if (eng::Node* root = _skeletonRoot.Get()) {
    std::vector<eng::Node*> ignored;
    for (const auto& bone : _ignoredBones)
      if (bone) ignored.push_back(bone.Get());
    _allBones = SkinnedMeshRendererUtils::MapBones(*root, ignored);
  }
  return _allBones;
}

void CharacterSkinController::KeepOwnLook() {
  // A filled list means the record exists; taking it again would store an applied skin as the
  // part's own look.
  if (!_ownLooks.empty()) return;
  _ownLooks.resize(_skinContainers.size());
  for (size_t i = 0; i < _skinContainers.size(); ++i) {
    eng::MeshRenderer* renderer = _skinContainers[i].Renderer.Get();
    // The default entry stays in place, so both lists keep the same indices.
    if (!renderer) continue;
    _ownLooks[i] = {renderer->SharedMesh(), renderer->SharedMaterials(), renderer->GetNode().ActiveSelf()};
  }
}

void CharacterSkinController::RestoreOwnLook() {
  _currentSkinInfo = nullptr;
  if (_ownLooks.empty()) return;  // never changed
  // Bounded by both sizes, because SkinContainers() lets callers change the container list after
  // the record was taken.
  for (size_t i = 0; i < _skinContainers.size() && i < _ownLooks.size(); ++i) {
    eng::MeshRenderer* renderer = _skinContainers[i].Renderer.Get();
    if (!renderer) continue;
    renderer->SetSharedMesh(_ownLooks[i].mesh);
    renderer->SetSharedMaterials(_ownLooks[i].materials);
    renderer->GetNode().SetActive(_ownLooks[i].active);
  }
}

void CharacterSkinController::SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) {
  _currentSkinInfo = skinInfo;
  const auto* skin = dynamic_cast<const RendererSkinInfo*>(skinInfo);
  if (!skin) return;
  KeepOwnLook();
  for (SkinContainerInfo& container : _skinContainers) {
    eng::MeshRenderer* renderer = container.Renderer.Get();
    if (!renderer) continue;
    const RendererSkinElement* element = skin->Find(container.Type);
    // Must come before the skip below, or unnamed parts would never be hidden. A skin naming just
    // Hat shows the hat and hides the torso; without the flag neither changes.
    if (shouldDisableOther) renderer->GetNode().SetActive(element != nullptr);
    if (!element) continue;
    if (element->ResolvedMesh()) renderer->SetSharedMesh(element->ResolvedMesh());
    if (!element->Materials.empty()) {
      // Through a kept list, so members putting the crowd's skin on as they join make no
      // heap call for it.
      _materials.clear();
      // An empty asset still takes its slot as null, so the materials after it keep their index.
      for (const auto& asset : element->Materials) _materials.push_back(asset ? asset->Get() : nullptr);
      renderer->SetSharedMaterials(_materials);
      _materials.clear();  // the storage stays, the materials go with the renderer
    }
    auto* skinned = dynamic_cast<eng::SkinnedMeshRenderer*>(renderer);
    if (!skinned) continue;
    if (eng::SkinnedMeshRenderer* origin = element->SkinnedMeshRenderer.Get()) {
      SkinnedMeshRendererUtils::ReplaceBones(*skinned, *origin, AllBones());
    } else if (!element->Bones.empty()) {
      // Names the character lacks are skipped, as with a reference renderer.
      const BoneMap& bones = AllBones();
      std::vector<eng::Ref<eng::Node>> bound;
      for (const std::string& name : element->Bones) {
        auto found = bones.find(name);
        if (found != bones.end()) bound.emplace_back(found->second);
      }
      skinned->SetBones(std::move(bound));
    }
  }
}

}  // namespace game
