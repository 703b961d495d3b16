/*
 * Keeps a body's settings in fields and carries them to its Bullet body while one exists. Damping,
 * axis locks, velocities and forces go straight to Bullet through Live; mass, kinematic, gravity,
 * sleep and simulation changes go through Changed, which asks the world to reconfigure the body.
 * Without a Bullet body, velocities stay in their fields and forces and impulses add up in the
 * pending ones. OnEnabled has to run first, since it sets the world pointer that Changed needs.
 */
#include "engine/physics/RigidBody.h"

#include "engine/content/Fields.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// The Bullet body once it exists; it keeps its state while briefly out of the world for a rebuild.
btRigidBody* Live(const BodyBinding* b) { return b ? b->rigid.get() : nullptr; }
}  // namespace

// A body that has no binding has nothing to take out of the world.
RigidBody::~RigidBody() {
  if (_world && _binding) _world->RemoveBody(*this);
}

// Does nothing until the body is registered. The setters store the new value before calling this,
// so it is already in the fields when the world reads them.
void RigidBody::Changed() {
  if (_world && _binding) _world->BodyChanged(*this);
}

void RigidBody::SetMass(float kilograms) {
  // Written as a negated comparison so that NaN is refused as well as 0 and negatives; the old
  // mass stays.
  if (!(kilograms > 0.0f)) {
    Log::Error("RigidBody on '" + GetNode().Path() + "': mass must be above 0, got " +
               std::to_string(kilograms));
    return;
  }
  _mass = kilograms;
  Changed();
}

void RigidBody::SetKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  Changed();
}

void RigidBody::SetSimulated(bool simulated) {
  if (_simulated == simulated) return;
  _simulated = simulated;
  Changed();
}

void RigidBody::SetUseGravity(bool useGravity) {
  if (_useGravity == useGravity) return;
  _useGravity = useGravity;
  Changed();
}

void RigidBody::SetDrag(float drag) {
  _drag = glm::clamp(drag, 0.0f, 1.0f);
  // Bullet takes both damping values in one call, so the unchanged one is passed along with the
  // new one.
  if (auto* rb = Live(_binding)) rb->setDamping(_drag, _angularDrag);
}

void RigidBody::SetAngularDrag(float drag) {
  _angularDrag = glm::clamp(drag, 0.0f, 1.0f);
  if (auto* rb = Live(_binding)) rb->setDamping(_drag, _angularDrag);
}

glm::vec3 RigidBody::Velocity() const {
  // The simulation changes the speed of a live body, so Bullet's value is the current one. The
  // field only repeats what was last stored in it.
  if (auto* rb = Live(_binding)) return ToGlm(rb->getLinearVelocity());
  return _velocity;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
  if (_isKinematic) return;
  _velocity = velocity;
  if (auto* rb = Live(_binding)) {
    rb->setLinearVelocity(ToBt(velocity));
    // Setting a velocity does not wake a sleeping Bullet body, and a sleeping body is not moved,
    // so it is activated explicitly.
    rb->activate(true);
  }
}

glm::vec3 RigidBody::AngularVelocity() const {
  if (auto* rb = Live(_binding)) return ToGlm(rb->getAngularVelocity());
  return _angularVelocity;
}

void RigidBody::SetAngularVelocity(const glm::vec3& velocity) {
  if (_isKinematic) return;
  _angularVelocity = velocity;
  if (auto* rb = Live(_binding)) {
    rb->setAngularVelocity(ToBt(velocity));
    rb->activate(true);
  }
}

void RigidBody::AddForce(const glm::vec3& force) {
  if (_isKinematic) return;
  if (auto* rb = Live(_binding)) {
    rb->applyCentralForce(ToBt(force));
    rb->activate(true);
  } else {
    // Forces queued before the body exists are summed: two calls with (0, 5, 0) leave (0, 10, 0).
    _pendingForce += force;
  }
}

void RigidBody::AddImpulse(const glm::vec3& impulse) {
  if (_isKinematic) return;
  if (auto* rb = Live(_binding)) {
    rb->applyCentralImpulse(ToBt(impulse));
    rb->activate(true);
  } else {
    _pendingImpulse += impulse;
  }
}

void RigidBody::SetFreezeRotation(const glm::bvec3& freeze) {
  _freezeRotation = freeze;
  // Bullet multiplies rotation by this factor for each axis, so 0 locks and 1 leaves free.
  // Freezing X and Z gives (0, 1, 0), which still allows turning about Y.
  if (auto* rb = Live(_binding))
    rb->setAngularFactor(btVector3(freeze.x ? 0 : 1, freeze.y ? 0 : 1, freeze.z ? 0 : 1));
}

void RigidBody::SetFreezePosition(const glm::bvec3& freeze) {
  _freezePosition = freeze;
  if (auto* rb = Live(_binding))
    rb->setLinearFactor(btVector3(freeze.x ? 0 : 1, freeze.y ? 0 : 1, freeze.z ? 0 : 1));
}

void RigidBody::SetCanSleep(bool canSleep) {
  if (_canSleep == canSleep) return;
  _canSleep = canSleep;
  Changed();
}

bool RigidBody::IsSleeping() const {
  auto* rb = Live(_binding);
  // A body without a Bullet side counts as awake.
  return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

glm::vec3 RigidBody::WorldCenterOfMass() const {
  if (auto* rb = Live(_binding)) return ToGlm(rb->getCenterOfMassPosition());
  return GetNode().Position();
}

void RigidBody::Describe(Fields& f) {
  f("_mass", _mass);
  // Checked only while loading; the negated test catches NaN too.
  if (f.IsLoading() && !(_mass > 0.0f)) {
    f.Error("_mass: must be above 0; 1 used");
    _mass = 1.0f;
  }
  f("_isKinematic", _isKinematic);
  f("_useGravity", _useGravity);
  f("_drag", _drag);
  f("_angularDrag", _angularDrag);
  // Out-of-range damping is pulled into 0..1 in every mode and without an error, unlike a bad
  // mass.
  _drag = glm::clamp(_drag, 0.0f, 1.0f);
  _angularDrag = glm::clamp(_angularDrag, 0.0f, 1.0f);
  f("_freezeRotationX", _freezeRotation.x);
  f("_freezeRotationY", _freezeRotation.y);
  f("_freezeRotationZ", _freezeRotation.z);
  f("_freezePositionX", _freezePosition.x);
  f("_freezePositionY", _freezePosition.y);
  f("_freezePositionZ", _freezePosition.z);
  f("_canSleep", _canSleep);
  // Fields written into a live component take effect at the next step.
  if (f.GetMode() == Fields::Mode::Load || f.GetMode() == Fields::Mode::Apply) Changed();
}

void RigidBody::OnEnabled() {
  // The pointer is kept so that later changes and removal reach the same world without looking it
  // up again.
  _world = GetScene().GetOrAddSystem<PhysicsWorld>();
  _world->AddBody(*this);
}

void RigidBody::OnDisabled() {
  // The world pointer stays set here, so an OnDestroyed that follows calls RemoveBody again, and
  // RemoveBody has to accept a body that has already left.
  if (_world) _world->RemoveBody(*this);
}

void RigidBody::OnDestroyed() {
  if (_world) _world->RemoveBody(*this);
}

ENG_COMPONENT(RigidBody);

}  // namespace eng
