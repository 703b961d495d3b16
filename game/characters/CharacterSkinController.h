#pragma once
// CharacterSkinController: puts a renderer skin on a character. Each container names a body
// part (a renderer of the figure) by its kind; a skin swaps the part's mesh and materials,
// rebinds a skinned part to the character's bones of the names its mesh was made for, and,
// asked to, hides the parts it does not name. The part's own look is kept from the first
// change, so RestoreOwnLook gives it back (the character's default look).
// Sits on the character's node; the character (or its skin wearer) calls it.
// Must not know: the skin store, teams.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterSkinInfo.h"

namespace eng {
class Material;
class Mesh;
class MeshRenderer;
class Node;
}  // namespace eng

namespace game {

struct SkinContainerInfo {
  SkinType Type = SkinType::None;
  eng::Ref<eng::MeshRenderer> Renderer;  // a part of the figure; skinned or not
  void Describe(eng::Fields& f) {
    f("SkinType", Type);
    f("Renderer", Renderer);
  }
};

class CharacterSkinController : public eng::Component {
 public:
  using BoneMap = std::map<std::string, eng::Node*>;

  virtual void Initialize();
  virtual void Dispose() {}
  // Applies a renderer skin (anything else, or none, is remembered and ignored). With
  // `shouldDisableOther` a part is shown exactly when the skin names its kind.
  virtual void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther);
  void RefreshSkin() { SetSkin(_currentSkinInfo, true); }
  // Every part back to the mesh, materials and visibility it had before the first skin.
  void RestoreOwnLook();

  const SkinInfo* CurrentSkinInfo() const { return _currentSkinInfo; }
  // Bones below the skeleton root by name (the first of a name wins), built once.
  const BoneMap& AllBones();

  std::vector<SkinContainerInfo>& SkinContainers() { return _skinContainers; }
  void SetSkeletonRoot(eng::Node* root) { _skeletonRoot = root; }

  void Describe(eng::Fields& f) override;

 private:
  struct OwnLook {
    std::shared_ptr<eng::Mesh> mesh;
    std::vector<std::shared_ptr<eng::Material>> materials;
    bool active = true;
  };
  void KeepOwnLook();

  bool _shouldCalculateBonesOnInitialize = false;
  eng::Ref<eng::Node> _skeletonRoot;
  std::vector<eng::Ref<eng::Node>> _ignoredBones;
  std::vector<SkinContainerInfo> _skinContainers;
  const SkinInfo* _currentSkinInfo = nullptr;  // owned by its skin asset
  BoneMap _allBones;
  bool _bonesBuilt = false;
  std::vector<OwnLook> _ownLooks;  // per container, taken before the first change
  std::vector<std::shared_ptr<eng::Material>> _materials;  // SetSkin's working list
};

}  // namespace game
