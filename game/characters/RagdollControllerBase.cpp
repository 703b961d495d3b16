#include "game/characters/RagdollControllerBase.h"
#include "engine/content/TypeRegistry.h"

#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "game/characters/CharacterBase.h"

namespace game {

ENG_COMPONENT(RagdollControllerBase);

void RagdollControllerBase::Initialize() {
  _rigidbodies.clear();
  eng::Node* root = _character ? _character->RootTransform() : nullptr;
  if (!root) {
    eng::Log::Error("RagdollControllerBase on '" + GetNode().Path() +
                    "': the character has no root bone (_rootTransform); no ragdoll");
    return;
  }
  std::vector<eng::RigidBody*> found;
  root->GetComponentsInChildren(found);
  for (eng::RigidBody* body : found) {
    body->SetKinematic(true);
    _rigidbodies.emplace_back(body);
  }
}

void RagdollControllerBase::Kill() {
  for (auto& body : _rigidbodies)
    if (body) body->SetKinematic(false);
}

}  // namespace game
