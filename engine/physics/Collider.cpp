#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

Collider::~Collider() {
  if (_world && _binding) _world->RemoveCollider(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  _center = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  if (friction < 0.0f) {
    Log::Error("Collider on '" + GetNode().Path() + "': friction below 0 refused");
    return;
  }
  _friction = friction;
  ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
  if (bounciness < 0.0f || bounciness > 1.0f) {
    Log::Error("Collider on '" + GetNode().Path() + "': bounciness outside 0..1 refused");
    return;
  }
  _bounciness = bounciness;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (_world && _binding) _world->ColliderChanged(*this);
}

RigidBody* Collider::AttachedBody() const {
  if (_binding) return _binding->owner ? _binding->owner->body : nullptr;
  for (const Node* n = &GetNode(); n; n = n->Parent())
    if (auto* body = n->GetComponent<RigidBody>(); body && body->IsActiveAndEnabled()) return body;
  return nullptr;
}

void Collider::OnEnabled() {
  _world = GetScene().GetOrAddSystem<PhysicsWorld>();
  _world->AddCollider(*this);
}

void Collider::OnDisabled() {
  if (_world) _world->RemoveCollider(*this);
}

void Collider::OnDestroyed() {
  if (_world) _world->RemoveCollider(*this);
}

}  // namespace eng
