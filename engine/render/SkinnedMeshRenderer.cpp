/*
 * Supplies the bone matrices that deform a mesh. Bind poses come from the mesh or, if it has none,
 * from a snapshot of the bones taken by BindToCurrentPose; ComputeBoneMatrices combines them with
 * the bones' present poses.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Node.h"

namespace eng {

void SkinnedMeshRenderer::SetBones(std::vector<Ref<Node>> bones) {
  _bones = std::move(bones);
  // The old snapshot belongs to the old bones. If the renderer is inactive it stays empty, which
  // lets OnEnabled take a new one when the mesh needs it.
  _ownBindPoses.clear();
  if (IsActiveAndEnabled()) BindToCurrentPose();
}

void SkinnedMeshRenderer::BindToCurrentPose() {
  _ownBindPoses.clear();
  glm::mat4 self = GetNode().LocalToWorld();
  // A missing bone still gets an entry, so that indexes keep matching _bones.
  for (const Ref<Node>& bone : _bones)
    _ownBindPoses.push_back(bone ? glm::inverse(bone->LocalToWorld()) * self : glm::mat4(1.0f));
}

void SkinnedMeshRenderer::OnEnabled() {
  MeshRenderer::OnEnabled();
  const auto& mesh = SharedMesh();
  if (_ownBindPoses.empty() && mesh && mesh->BindPoses().empty() && !mesh->BoneWeights().empty()) BindToCurrentPose();
}

bool SkinnedMeshRenderer::ComputeBoneMatrices(std::vector<glm::mat4>& out) const {
  out.clear();
  const auto& mesh = SharedMesh();
  if (!mesh || _bones.empty() || mesh->BoneWeights().size() != mesh->VertexCount()) return false;
  const std::vector<glm::mat4>& bindPoses = mesh->BindPoses().empty() ? _ownBindPoses : mesh->BindPoses();
  if (bindPoses.empty()) return false;
  size_t count = std::min(_bones.size(), bindPoses.size());
  if (count > static_cast<size_t>(MaxBones)) {
    if (!_warnedTooMany)
      Log::Error("SkinnedMeshRenderer on '" + GetNode().Path() + "': " + std::to_string(count) +
                 " bones, at most " + std::to_string(MaxBones) + "; drawn unskinned");
    _warnedTooMany = true;
    return false;
  }
  const glm::mat4& self = GetNode().LocalToWorld();
  for (size_t i = 0; i < count; ++i) {
    Node* bone = _bones[i].Get();
    // With the renderer at x=2 and a bone at x=5, the snapshot holds a shift of -3. When the bone
    // moves to 6 the result is 3, so its vertices move by one.
    out.push_back(bone ? bone->LocalToWorld() * bindPoses[i] : self);
  }
  return true;
}

ENG_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Describe(Fields& f) {
  MeshRenderer::Describe(f);
  f("_bones", _bones);
  f("_rootBone", _rootBone);
}

}  // namespace eng
