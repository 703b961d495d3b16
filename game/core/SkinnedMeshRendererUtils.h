#pragma once
// Bone remapping for skins: a skin's renderer comes with bones of its own model, and is
// given the character's bones of the same names instead. SkinnedMeshRendererFixer is the
// content tool that does it for one renderer from the bones found below a skeleton root.
#include <map>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Node;
class SkinnedMeshRenderer;
}  // namespace eng

namespace game {

class SkinnedMeshRendererUtils {
 public:
  using BoneMap = std::map<std::string, eng::Node*>;

  // Gives `target` the bones of `origin`, each replaced by the bone of the same name in
  // `allBones`, in `origin`'s order; names not found are dropped (and counted in the answer).
  static int ReplaceBones(eng::SkinnedMeshRenderer& target, const eng::SkinnedMeshRenderer& origin,
                          const BoneMap& allBones);
  // Every node below `root` (the root included) by name, skipping `ignored`; the first of
  // a repeated name wins.
  static BoneMap MapBones(eng::Node& root, const std::vector<eng::Node*>& ignored = {});
};

class SkinnedMeshRendererFixer : public eng::Component {
 public:
  // Remaps _targetRenderer from _originRenderer with the bones below _skeletonRoot. False
  // (and an error naming the field) when a link is missing.
  bool Fix();

  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<eng::Node> _skeletonRoot;
  eng::Ref<eng::SkinnedMeshRenderer> _targetRenderer;
  eng::Ref<eng::SkinnedMeshRenderer> _originRenderer;
  std::vector<eng::Ref<eng::Node>> _ignoredBones;
};

}  // namespace game
