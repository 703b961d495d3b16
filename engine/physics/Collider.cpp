/*
 * Holds the settings shared by all collider shapes and keeps the physics world informed of them.
 * Enabling finds or creates the scene's PhysicsWorld and registers the collider; disabling and
 * destruction remove it. Setters store the value and then call ShapeChanged, which passes it on
 * only while the collider is bound to a world.
 */
#include "engine/physics/Collider.h"

#include "engine/content/Fields.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

Collider::~Collider() {
  // Covers a collider that is still bound when it is deleted.
  if (_world && _binding) _world->RemoveCollider(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  _center = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  // Setting the same value again does not disturb the world.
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
  // Before registration there is nobody to tell; the stored values are simply there when the
  // collider is added.
  if (_world && _binding) _world->ColliderChanged(*this);
}

void Collider::Describe(Fields& f) {
  f("_center", _center);
  f("_isTrigger", _isTrigger);
  f("_friction", _friction);
  // The negated test also catches NaN, which would pass a plain "below 0" check.
  if (f.IsLoading() && !(_friction >= 0.0f)) {
    f.Error("_friction: must be 0 or more; 0.5 used");
    _friction = 0.5f;
  }
  f("_bounciness", _bounciness);
  if (f.IsLoading() && !(_bounciness >= 0.0f && _bounciness <= 1.0f)) {
    f.Error("_bounciness: must be within 0..1; 0 used");
    _bounciness = 0.0f;
  }
  // Fields written into a live component take effect at the next step.
  if (f.GetMode() == Fields::Mode::Load || f.GetMode() == Fields::Mode::Apply) ShapeChanged();
}

RigidBody* Collider::AttachedBody() const {
  // While bound, the binding has the final say, even when it names no body.
  if (_binding) return _binding->owner ? _binding->owner->body : nullptr;
  // Otherwise the nearest active body wins, starting at the collider's own node and going up
  // through its parents.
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

// Fallback for shapes without their own version: it measures to the world bounds, so a point
// inside the bounds but outside the shape gives 0.
float Collider::DistanceTo(const glm::vec3& worldPoint) const {
  Bounds b = WorldBounds();
  return glm::length(worldPoint - glm::clamp(worldPoint, b.min, b.max));
}

}  // namespace eng
