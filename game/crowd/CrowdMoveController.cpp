/*
 * Each physics step turns the handler's two axes into a node rotation and a body velocity.
 * Enabling subscribes to the end of the drag, and that event, disabling and restoring a checkpoint
 * all meet in StopMoving. The subscription follows `_subscribedHandler`, the steering
 * `_mobileInputHandler`, so changing the handler has to go through its setter to keep the two
 * together.
 */
#include "game/crowd/CrowdMoveController.h"

#include <glm/trigonometric.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "game/crowd/MobileInputHandler.h"

namespace game {

ENG_COMPONENT(CrowdMoveController);

CrowdMoveController::CrowdMoveController() : _moveTargetInfo(std::make_shared<MoveTargetInfo>()) {}
CrowdMoveController::~CrowdMoveController() = default;

void CrowdMoveController::Describe(eng::Fields& f) {
  f("_mobileInputHandler", _mobileInputHandler);
  f("_rigidbody", _rigidbody);
  f("_speed", _speed);
  f("MoveTargetInfo", *_moveTargetInfo);
}

void CrowdMoveController::SetMobileInputHandler(MobileInputHandler* handler) {
  // Read before Unsubscribe, which clears the reference this tests.
  bool wasSubscribed = bool(_subscribedHandler);
  Unsubscribe();
  _mobileInputHandler = handler;
  if (wasSubscribed || IsActiveAndEnabled()) Subscribe();
}

void CrowdMoveController::SetRigidbody(eng::RigidBody* body) { _rigidbody = body; }

void CrowdMoveController::OnCreated() {
  // Whoever runs to the crowd runs to the main point.
  if (!_moveTargetInfo->Target) _moveTargetInfo->Target = &GetNode();
}

glm::vec3 CrowdMoveController::Velocity() const {
  eng::RigidBody* body = _rigidbody.Get();
  return body ? body->Velocity() : glm::vec3(0.0f);
}

void CrowdMoveController::StopMoving() {
  if (eng::RigidBody* body = _rigidbody.Get()) {
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->SetVelocity(glm::vec3(0.0f));
  }
}

void CrowdMoveController::OnEnabled() { Subscribe(); }

void CrowdMoveController::OnDisabled() {
  Unsubscribe();
  StopMoving();
}

void CrowdMoveController::Subscribe() {
  Unsubscribe();
  if (MobileInputHandler* handler = _mobileInputHandler.Get()) {
    _draggingEnd = handler->OnDraggingEnd.Add([this] { StopMoving(); });
    _subscribedHandler = handler;
  }
}

void CrowdMoveController::Unsubscribe() {
  _draggingEnd.Reset();
  _subscribedHandler.Reset();
}

void CrowdMoveController::OnPhysicsStep() {
  MobileInputHandler* handler = _mobileInputHandler.Get();
  eng::RigidBody* body = _rigidbody.Get();
  if (!handler || !body) return;
  eng::Node& node = GetNode();
  // A positive angle turns the forward from +z toward +x (clockwise seen from above).
  glm::quat turn = glm::angleAxis(glm::radians(handler->HorizontalAxis()), glm::vec3(0.0f, 1.0f, 0.0f));
  // Multiplying on the left turns about the world's up even when the node is tilted: facing +z, an
  // axis of 90 leaves it facing +x.
  node.SetRotation(glm::normalize(turn * node.Rotation()));
  // Forward is read after the rotation is set, so the run follows the new heading in the same
  // step.
  glm::vec3 velocity = node.Forward() * (handler->VerticalAxis() * _speed);
  // Flattened without normalizing: at speed 5, a forward of (0, 0.6, 0.8) gives (0, 0, 4), slower
  // than on level ground.
  velocity.y = 0.0f;
  body->SetVelocity(velocity);
}

CrowdPose CrowdMoveController::CheckpointData() const {
  const eng::Node& node = GetNode();
  return {node.Position(), node.Rotation()};
}

void CrowdMoveController::ApplyCheckpointData(const CrowdPose& pose) {
  // The drag ends first, or the next physics step would steer away from the restored pose with the
  // old axes.
  if (MobileInputHandler* handler = _mobileInputHandler.Get()) handler->StopDragging();
  GetNode().SetPositionAndRotation(pose.Position, pose.Rotation);
  // Needed even after StopDragging, whose event reaches this object only while it is subscribed.
  StopMoving();
}

std::shared_ptr<game::CheckpointData> CrowdMoveController::GetCheckpointData() {
  auto data = std::make_shared<game::CheckpointData>();
  CrowdPose pose = CheckpointData();
  data->Position = pose.Position;
  data->Rotation = pose.Rotation;
  return data;
}

void CrowdMoveController::ApplyCheckpointData(const game::CheckpointData& data) {
  // Goes through the virtual overload, so a subclass that overrides the pose version changes this
  // path too.
  ApplyCheckpointData(CrowdPose{data.Position, data.Rotation});
}

}  // namespace game
