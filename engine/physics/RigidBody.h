#pragma once
// A rigid body: makes its node's solid colliders (and those of its children that have no
// body of their own) one moving object. A dynamic body is moved by the physics world and
// moves its node after every step; a kinematic body follows its node and pushes dynamic
// bodies out of its way; moving a dynamic body's node teleports the body.
//
// Values set before the body has entered the world (velocity, impulses) are kept and
// applied when it does. Owned by its node; the PhysicsWorld holds the Bullet side
// (BodyBinding). Must not know Bullet.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class PhysicsWorld;
struct BodyBinding;

class RigidBody : public Component {
 public:
  ~RigidBody() override;

  // Kilograms, usually 1; values at or below 0 are refused.
  float Mass() const { return _mass; }
  void SetMass(float kilograms);

  // A kinematic body is moved by its node and ignores forces, impulses and velocity writes.
  bool IsKinematic() const { return _isKinematic; }
  void SetKinematic(bool kinematic);

  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);

  // Linear and angular damping, fraction of velocity lost per second (0..1); usually 0 and 0.05.
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);

  // Units per second. For a kinematic body, the velocity its node's motion gave it.
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // Radians per second about world axes.
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  // At the centre of mass. A force (newtons) acts during the next step; an impulse
  // (newton-seconds) changes the velocity at once.
  void AddForce(const glm::vec3& force);
  void AddImpulse(const glm::vec3& impulse);

  // Rotation about these world axes is locked (characters lock X and Z).
  glm::bvec3 FreezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(const glm::bvec3& freeze);
  // Motion along these world axes is locked.
  glm::bvec3 FreezePosition() const { return _freezePosition; }
  void SetFreezePosition(const glm::bvec3& freeze);

  // Bodies never sleep unless allowed (bodies the game drives by velocity must not).
  bool CanSleep() const { return _canSleep; }
  void SetCanSleep(bool canSleep);
  bool IsSleeping() const;

  // A body out of the simulation stays registered with its settings, velocity and queued
  // impulses, but is not in Bullet's world: no contacts, no ray or overlap hits, no cost per
  // step; its colliders and joints wait with it. Switched back on, it enters at its node's
  // pose within the next step. While a joint ties it to a simulated dynamic body (a hand
  // holding a loose object) it stays in. On by default; runtime state, not content.
  bool IsSimulated() const { return _simulated; }
  void SetSimulated(bool simulated);

  // World position of the centre of mass (the node's position before the body is in the world).
  glm::vec3 WorldCenterOfMass() const;
  bool InWorld() const { return _binding != nullptr; }

  // Content: _mass, _isKinematic, _useGravity, _drag, _angularDrag, _freezeRotationX/Y/Z,
  // _freezePositionX/Y/Z, _canSleep. Velocities are runtime state.
  void Describe(Fields& f) override;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  void Changed();  // a setting changed: the world reconfigures the body before the next step

  float _mass = 1.0f;
  bool _isKinematic = false;
  bool _useGravity = true;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  glm::bvec3 _freezeRotation{false};
  glm::bvec3 _freezePosition{false};
  bool _canSleep = false;
  bool _simulated = true;

  // Held until the body is in the world.
  glm::vec3 _velocity{0.0f};
  glm::vec3 _angularVelocity{0.0f};
  glm::vec3 _pendingForce{0.0f};
  glm::vec3 _pendingImpulse{0.0f};

  PhysicsWorld* _world = nullptr;
  BodyBinding* _binding = nullptr;  // owned by the world
};

}  // namespace eng
