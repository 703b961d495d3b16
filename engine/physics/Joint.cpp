#include "engine/physics/Joint.h"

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
  if (std::isnan(newtons) || newtons < 0.0f) {
    Log::Error("Joint on '" + GetNode().Path() + "': break force must be 0 or more");
    return;
  }
  _breakForce = newtons;
  if (_binding && _binding->constraint) {
    float step = _world->Impl().step;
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

}  // namespace eng
