/*
 * Keeps the settings the joint kinds share and tells the PhysicsWorld when they change. Enabling
 * registers the joint with the scene's world; disabling, destroying or deleting it takes it out
 * again. While it is bound, the setters call Changed so that the world remakes the constraint,
 * except for the break force, which goes straight into the existing one.
 */
#include "engine/physics/Joint.h"

#include "engine/content/Fields.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

Joint::~Joint() {
  if (_world && _binding) _world->RemoveJoint(*this);
}

RigidBody* Joint::OwnBody() const { return GetNode().GetComponent<RigidBody>(); }

void Joint::Changed() {
  if (_world && _binding) _world->JointChanged(*this);
}

void Joint::SetConnectedBody(RigidBody* body) {
  if (body && &body->GetNode() == &GetNode()) {
    Log::Error("Joint on '" + GetNode().Path() + "': cannot connect a body to itself");
    return;
  }
  _connectedBody = body;
  Changed();
}

void Joint::SetBreakForce(float newtons) {
  // NaN compares false with everything, so it needs its own test.
  if (std::isnan(newtons) || newtons < 0.0f) {
    Log::Error("Joint on '" + GetNode().Path() + "': break force must be 0 or more");
    return;
  }
  _breakForce = newtons;
  if (_binding && _binding->constraint) {
    // Bullet breaks on the impulse of one step, not on force: 600 N at a step of 1/60 s gives a
    // threshold of 10.
    float step = _world->_impl->step;
    _binding->constraint->setBreakingImpulseThreshold(std::isinf(newtons) ? SIMD_INFINITY : newtons * step);
  }
}

void Joint::SetEnableCollision(bool enable) {
  if (_enableCollision == enable) return;
  _enableCollision = enable;
  Changed();
}

void Joint::SetAnchor(const glm::vec3& anchor) {
  _anchor = anchor;
  Changed();
}

void Joint::Describe(Fields& f) {
  f("_connectedBody", _connectedBody);
  // JSON has no infinity: an unbreakable joint is saved without the field.
  if (!(f.IsSaving() && std::isinf(_breakForce))) f("_breakForce", _breakForce);
  // The negated comparison catches NaN along with negative values.
  if (f.IsLoading() && !(_breakForce >= 0.0f)) {
    f.Error("_breakForce: must be 0 or more; infinite used");
    _breakForce = std::numeric_limits<float>::infinity();
  }
  f("_enableCollision", _enableCollision);
  f("_anchor", _anchor);
  // Fields written into a live component take effect at the next step.
  if (f.GetMode() == Fields::Mode::Load || f.GetMode() == Fields::Mode::Apply) Changed();
}

void Joint::OnEnabled() {
  _world = GetScene().GetOrAddSystem<PhysicsWorld>();
  _world->AddJoint(*this);
}

void Joint::OnDisabled() {
  if (_world) _world->RemoveJoint(*this);
}

void Joint::OnDestroyed() {
  if (_world) _world->RemoveJoint(*this);
}

ENG_COMPONENT(FixedJoint);

void Joint::SetAxis(const char* jointType, glm::vec3& into, const glm::vec3& axis) {
  // The squared length is tested, so this refuses axes shorter than 1e-6, which have no dependable
  // direction.
  if (glm::dot(axis, axis) < 1e-12f) {
    Log::Error(std::string(jointType) + " on '" + GetNode().Path() + "': zero axis refused");
    return;
  }
  into = glm::normalize(axis);
  Changed();
}

void Joint::DescribeAxis(Fields& f, const char* name, glm::vec3& axis) {
  f(name, axis);
  // Outside loading the axis is left untouched; a loaded [0, 2, 0] becomes [0, 1, 0] below.
  if (!f.IsLoading()) return;
  if (glm::dot(axis, axis) < 1e-12f) {
    f.Error(std::string(name) + ": must not be zero; [1, 0, 0] used");
    axis = {1, 0, 0};
  }
  axis = glm::normalize(axis);
}

}  // namespace eng
