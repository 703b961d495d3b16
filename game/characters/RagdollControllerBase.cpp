#include "game/characters/RagdollControllerBase.h"
#include "engine/content/TypeRegistry.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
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
  WarnIfBonesHitTheBody();
}

void RagdollControllerBase::WarnIfBonesHitTheBody() const {
  // Kinematic bones inside the main collider would shove the character about.
  static bool warned = false;
  eng::Collider* main = _character ? _character->MainCollider() : nullptr;
  if (warned || !main) return;
  for (const auto& body : _rigidbodies) {
    if (!body || &body->GetNode() == &main->GetNode()) continue;
    if (!eng::PhysicsLayers::Project().Collides(main->GetNode().Layer(), body->GetNode().Layer())) continue;
    warned = true;
    eng::Log::Warning("RagdollControllerBase on '" + GetNode().Path() + "': bone '" + body->GetNode().Name() +
                      "' collides with the main collider; the project's physics settings "
                      "(Settings/PhysicsSettings.asset) must keep \"Character\" and \"Ragdoll\" apart");
    return;
  }
}

void RagdollControllerBase::Kill() {
  for (auto& body : _rigidbodies)
    if (body) body->SetKinematic(false);
}

}  // namespace game
