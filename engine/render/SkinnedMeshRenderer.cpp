#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Node.h"

namespace eng {

bool SkinnedMeshRenderer::ComputeBoneMatrices(std::vector<glm::mat4>& out) const {
  out.clear();
  const auto& mesh = SharedMesh();
  if (!mesh || _bones.empty() || mesh->BindPoses().empty() || mesh->BoneWeights().size() != mesh->VertexCount())
    return false;
  size_t count = std::min(_bones.size(), mesh->BindPoses().size());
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
    out.push_back(bone ? bone->LocalToWorld() * mesh->BindPoses()[i] : self);
  }
  return true;
}

}  // namespace eng
