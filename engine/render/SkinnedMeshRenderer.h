#pragma once
// A mesh renderer whose vertices follow bones: each vertex blends up to four bones, a bone's
// matrix being its node's world pose times the mesh's bind pose for that bone. Mesh,
// materials, bone list and root bone can all be replaced while running (skins swap them).
// A bone that is missing or destroyed leaves its vertices with the renderer's node.
// A mesh with bone weights but no bind poses (a ".mesh" whose parts name bones) is bound at
// the pose the bones have when the renderer is first enabled or given its bones.
// Content: the MeshRenderer fields, plus "_bones": ["Hips", "Hips/Spine", ...] and
// "_rootBone": "Hips" (node paths from the template root).
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"

namespace eng {

class Node;

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  // Bones a single draw can take; more are logged and the mesh drawn unskinned.
  static constexpr int MaxBones = 48;

  SkinnedMeshRenderer() { _skinned = true; }
  explicit SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<eng::Material> material = nullptr)
      : MeshRenderer(std::move(mesh), std::move(material)) {
    _skinned = true;
  }

  // Bone i drives the vertices whose bone index is i; matches the mesh's bind poses.
  const std::vector<Ref<Node>>& Bones() const { return _bones; }
  void SetBones(std::vector<Ref<Node>> bones);
  Node* RootBone() const { return _rootBone.Get(); }
  void SetRootBone(Node* root) { _rootBone = root; }

  // World matrices of the bones for this frame (count = min(bones, bind poses)); false when
  // the renderer should draw rigidly at its node.
  bool ComputeBoneMatrices(std::vector<glm::mat4>& out) const;

  // Takes the bones' current poses, relative to this renderer, as the bind poses of a mesh
  // that carries none.
  void BindToCurrentPose();

  void Describe(Fields& f) override;
  void OnEnabled() override;

 private:
  std::vector<Ref<Node>> _bones;
  Ref<Node> _rootBone;
  std::vector<glm::mat4> _ownBindPoses;  // for meshes without bind poses
  mutable bool _warnedTooMany = false;
};

}  // namespace eng
