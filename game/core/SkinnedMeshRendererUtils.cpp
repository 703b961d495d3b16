/*
 * Gives one skinned renderer the bone list of another, with each bone swapped for the node of the
 * same name in a different hierarchy. Fix checks its three links, gathers the ignored nodes, has
 * MapBones walk the skeleton into a name-to-node map, and passes that map to ReplaceBones, which
 * writes the target's list.
 */
#include "game/core/SkinnedMeshRendererUtils.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Node.h"

namespace game {

ENG_COMPONENT(SkinnedMeshRendererFixer);

// With origin bones A, B, C and no B in the map, the target gets A, C and the answer is 1.
int SkinnedMeshRendererUtils::ReplaceBones(eng::SkinnedMeshRenderer& target, const eng::SkinnedMeshRenderer& origin,
                                           const BoneMap& allBones) {
  std::vector<eng::Ref<eng::Node>> bones;
  bones.reserve(origin.Bones().size());
  int dropped = 0;
  for (const eng::Ref<eng::Node>& bone : origin.Bones()) {
    // An empty bone reference goes straight to the not-found case, so its name is never read.
    auto found = bone ? allBones.find(bone->Name()) : allBones.end();
    if (found == allBones.end() || !found->second) {
      ++dropped;
      continue;
    }
    bones.emplace_back(found->second);
  }
  // The new list is built apart and set once after the loop, so the origin's list is not altered
  // while it is being read.
  target.SetBones(std::move(bones));
  return dropped;
}

namespace {
// Visits a node before its children, and emplace keeps an existing entry, so for a repeated name
// the node met first stays. An ignored node is only left out of the map; its children are still
// visited.
void Collect(eng::Node& node, const std::vector<eng::Node*>& ignored, SkinnedMeshRendererUtils::BoneMap& out) {
  if (std::find(ignored.begin(), ignored.end(), &node) == ignored.end()) out.emplace(node.Name(), &node);
  for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), ignored, out);
}
}  // namespace

SkinnedMeshRendererUtils::BoneMap SkinnedMeshRendererUtils::MapBones(eng::Node& root,
                                                                     const std::vector<eng::Node*>& ignored) {
  BoneMap bones;
  Collect(root, ignored, bones);
  return bones;
}

void SkinnedMeshRendererFixer::Describe(eng::Fields& f) {
  f("_skeletonRoot", _skeletonRoot);
  f("_targetRenderer", _targetRenderer);
  f("_originRenderer", _originRenderer);
  f("_ignoredBones", _ignoredBones);
}

bool SkinnedMeshRendererFixer::Fix() {
  // Links are tested in this order and only the first missing one is reported.
  const char* missing = !_skeletonRoot ? "_skeletonRoot" : !_targetRenderer ? "_targetRenderer"
                                                       : !_originRenderer ? "_originRenderer"
                                                                          : nullptr;
  if (missing) {
    eng::Log::Error("SkinnedMeshRendererFixer on '" + GetNode().Path() + "': " + missing + " is not set");
    return false;
  }
  std::vector<eng::Node*> ignored;
  // Empty entries in the ignored list are skipped.
  for (const auto& bone : _ignoredBones)
    if (bone) ignored.push_back(bone.Get());
  SkinnedMeshRendererUtils::ReplaceBones(*_targetRenderer, *_originRenderer,
                                         SkinnedMeshRendererUtils::MapBones(*_skeletonRoot, ignored));
  return true;
}

}  // namespace game
