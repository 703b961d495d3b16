#include "game/characters/MoveControllerBase.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace game {

void MoveControllerBase::Describe(eng::Fields& f) {
  f("_isStartStopped", _isStartStopped);
  f("_rotationSpeed", _rotationSpeed);
  f("_movingSpeed", _movingSpeed);
  f("_forwardAxis", _forwardAxis);
}

float MoveControllerBase::MinDistanceToTarget() const { return _target ? _target->MinDistanceToTarget : 0.0f; }

void MoveControllerBase::Initialize() {
  // A mover disposed before (a character set up again) steps again.
  SetEnabled(true);
  CanStopped = _isStartStopped;
  SetActive(!_isStartStopped);
}

void MoveControllerBase::Dispose() {
  SetActive(false);
  SetEnabled(false);
}

void MoveControllerBase::OnPhysicsStep() {
  if (!_isActive) {
    Stop();
  } else if (!_target || !_target->Target) {
    MoveNoTarget();
  } else if (_target->IsOnlyLook) {
    TurnInPlaceTowardsTarget();
  } else {
    MovingTowardsTarget();
  }
}

void MoveControllerBase::MovingTowardsTarget() {
  eng::Node* root = RootTransform();
  if (!root) return;
  glm::vec3 d = _target->Target->Position() - root->Position();
  float length = glm::length(d);
  if (length > 1e-6f) {
    float fraction = _rotationSpeed * GetScene().GetClock().fixedStep;
    glm::vec3 want = d / length;
    if (glm::dot(root->Forward(), want) < -0.99f) {
      // Blending toward a target straight behind never leaves the current facing: the body
      // would walk away from it for good. Turn by rotation instead.
      TurnBy(*root, VectorUtills::CorrectAxis(want, _forwardAxis), fraction);
    } else {
      glm::vec3 facing = root->Forward() + (want - root->Forward()) * fraction;
      SetForward(*root, VectorUtills::CorrectAxis(facing, _forwardAxis));
    }
  }
  if (length > MinDistanceToTarget()) {
    ContinueMovingTowardsTarget();
    return;
  }
  // One-shot: cleared before it runs, so it runs once however long the mover stays in
  // reach. The callback may hand the mover a new target; that record keeps its own callback
  // (clearing it would lose the next step of a route).
  std::shared_ptr<MoveTargetInfo> reached = _target;
  if (reached->OnReachedTarget) {
    auto callback = std::move(reached->OnReachedTarget);
    reached->OnReachedTarget = nullptr;
    callback();
  }
  if (_target == reached) reached->OnReachedTarget = nullptr;
  Stop();
}

void MoveControllerBase::TurnInPlaceTowardsTarget() {
  eng::Node* root = RootTransform();
  if (!root) return;
  // Standing still: a body that was walking would otherwise slide on while it turns.
  Stop();
  glm::vec3 d = VectorUtills::CorrectAxis(_target->Target->Position() - root->Position(), _forwardAxis);
  // Turned by rotation, not by blending directions: a target straight behind is still turned to.
  TurnBy(*root, d, _rotationSpeed * GetScene().GetClock().fixedStep);
}

void MoveControllerBase::TurnBy(eng::Node& node, const glm::vec3& toward, float fraction) {
  if (!(glm::length(toward) > 1e-6f)) return;
  glm::quat from = node.Rotation();
  SetForward(node, toward);
  glm::quat to = node.Rotation();
  node.SetRotation(glm::slerp(from, to, std::clamp(fraction, 0.0f, 1.0f)));
}

void MoveControllerBase::ContinueMovingTowardsTarget() {
  eng::RigidBody* body = RigidBody();
  eng::Node* root = RootTransform();
  if (body && root) body->SetVelocity(root->Forward() * MovingSpeed());
}

void MoveControllerBase::Stop() {
  if (eng::RigidBody* body = RigidBody()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

void MoveControllerBase::SetForward(eng::Node& node, const glm::vec3& forward) {
  float length = glm::length(forward);
  if (!(length > 1e-6f)) return;
  glm::vec3 f = forward / length;
  // Looking straight up or down needs another up reference.
  glm::vec3 up = std::abs(f.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  glm::vec3 right = glm::cross(up, f);
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), f);
  right = glm::normalize(right);
  glm::quat rotation = glm::quat_cast(glm::mat3(right, glm::cross(f, right), f));
  // Compared as the node stores it: a member running straight keeps its facing step after
  // step, and setting it again would mark its whole tree stale for nothing.
  eng::Node* parent = node.Parent();
  glm::quat local = parent ? glm::inverse(parent->Rotation()) * rotation : rotation;
  if (glm::normalize(local) == node.LocalRotation()) return;
  node.SetLocalRotation(local);
}

}  // namespace game
