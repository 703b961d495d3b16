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
  KeepBonesOutOfTheBody();
}

void RagdollControllerBase::KeepBonesOutOfTheBody() const {
  // Kinematic bones inside the main collider would shove the character across the level.
  // The project's physics settings keep the layers apart; without them, do it here.
  eng::Collider* main = _character ? _character->MainCollider() : nullptr;
  if (!main) return;
  eng::PhysicsLayers& layers = eng::PhysicsLayers::Project();
  int mainLayer = main->GetNode().Layer();
  for (const auto& body : _rigidbodies) {
    if (!body || &body->GetNode() == &main->GetNode()) continue;
    int boneLayer = body->GetNode().Layer();
    if (!layers.Collides(mainLayer, boneLayer)) continue;
    if (boneLayer == mainLayer) {
      // Parting a layer from itself would let every character walk through the others.
      eng::Log::Warning("RagdollControllerBase on '" + GetNode().Path() + "': bone '" + body->GetNode().Name() +
                        "' is on the main collider's layer; put the bones on \"Ragdoll\"");
      return;
    }
    eng::Log::Warning("RagdollControllerBase on '" + GetNode().Path() + "': bone '" + body->GetNode().Name() +
                      "' collides with the main collider; layers \"" + layers.Name(mainLayer) + "\" and \"" +
                      layers.Name(boneLayer) + "\" are kept apart from now on (set it in Settings/PhysicsSettings.asset)");
    layers.SetCollides(mainLayer, boneLayer, false);
  }
}

void RagdollControllerBase::Kill() {
  for (auto& body : _rigidbodies)
    if (body) body->SetKinematic(false);
}

}  // namespace game
