#include "game/characters/RagdollControllerBase.h"
#include "engine/content/TypeRegistry.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/platform/Log.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CollisionEntity.h"

namespace game {

ENG_COMPONENT(RagdollControllerBase);

namespace {
// A bone that reports its own contacts (a body part with a collision entity) has work in the
// world while the character lives.
bool Reports(const eng::RigidBody& bone) {
  auto* entity = bone.GetNode().GetComponent<CollisionEntity>();
  return entity && (entity->CanSendCollisions() || entity->CanSendTriggerCollisions());
}
}  // namespace

void RagdollControllerBase::Initialize() {
  _rigidbodies.clear();
  eng::Node* root = _character ? _character->RootTransform() : nullptr;
  if (!root) {
    eng::Log::Error("RagdollControllerBase on '" + GetNode().Path() +
                    "': the character has no root bone (_rootTransform); no ragdoll");
    return;
  }
  _killed = false;
  std::vector<eng::RigidBody*> found;
  root->GetComponentsInChildren(found);
  for (eng::RigidBody* body : found) {
    body->SetKinematic(true);
    body->SetSimulated(_bonesWanted || Reports(*body));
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
  _killed = true;
  // The bones were out of the world, so Bullet knows no speed of theirs: they carry on
  // with the body's.
  eng::RigidBody* main = _character ? _character->MainRigidbody() : nullptr;
  glm::vec3 velocity = main && !main->IsKinematic() ? main->Velocity() : glm::vec3(0.0f);
  for (auto& body : _rigidbodies) {
    if (!body) continue;
    body->SetKinematic(false);
    body->SetSimulated(true);
    body->SetVelocity(velocity);
  }
}

void RagdollControllerBase::SetBonesWanted(bool wanted) {
  _bonesWanted = wanted;
  if (_killed) return;  // a ragdoll is in the world for good
  for (auto& body : _rigidbodies)
    if (body) body->SetSimulated(wanted || Reports(*body));
}

eng::RigidBody* RagdollControllerBase::NearestBone(const glm::vec3& worldPoint) const {
  eng::RigidBody* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& ref : _rigidbodies) {
    eng::RigidBody* body = ref.Get();
    if (!body) continue;
    const eng::Node& node = body->GetNode();
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
      auto* collider = dynamic_cast<eng::Collider*>(node.ComponentAt(i));
      if (!collider || !collider->Enabled() || collider->IsTrigger()) continue;
      float d = collider->DistanceTo(worldPoint);
      if (!best || d < bestDistance) {
        best = body;
        bestDistance = d;
      }
    }
  }
  return best;
}

}  // namespace game
