#pragma once
// CrowdMoveController: the crowd's main point, the invisible leader the player steers. Every
// physics step it turns by the input's turn angle about the world's up axis and runs forward
// at the input's forward amount times `_speed`; the members' movers copy its velocity. It
// stops at once when the drag ends or when it is switched off (the crowd switches it off
// when its last member is gone).
//
// Owned by the main point's node, which also carries its rigid body (no gravity, rotation
// frozen: the turn is written here). Reads the input handler; knows nothing of the members.
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/characters/MoveTargetInfo.h"
#include "game/characters/CheckpointData.h"

namespace eng {
class RigidBody;
}

namespace game {

class MobileInputHandler;

// The main point's pose, as a checkpoint keeps it.
struct CrowdPose {
  glm::vec3 Position{0.0f};
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class CrowdMoveController : public eng::Component, public ICheckpointable {
 public:
  CrowdMoveController();
  ~CrowdMoveController() override;

  MobileInputHandler* GetMobileInputHandler() const { return _mobileInputHandler.Get(); }
  void SetMobileInputHandler(MobileInputHandler* handler);
  eng::RigidBody* Rigidbody() const { return _rigidbody.Get(); }
  void SetRigidbody(eng::RigidBody* body);

  // The body's current velocity (zero without a body).
  glm::vec3 Velocity() const;
  // Units per second; the members run at it too.
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  // The crowd as a move target: freed characters run to it. Its Target is the main point.
  const std::shared_ptr<MoveTargetInfo>& GetMoveTargetInfo() const { return _moveTargetInfo; }

  // Zero velocity and angular velocity.
  void StopMoving();

  virtual CrowdPose CheckpointData() const;
  // Ends any drag in progress, then puts the main point at the pose.
  virtual void ApplyCheckpointData(const CrowdPose& pose);
  // ICheckpointable: a plain record with the main point's position and rotation.
  std::shared_ptr<game::CheckpointData> GetCheckpointData() override;
  void ApplyCheckpointData(const game::CheckpointData& data) override;

  void Describe(eng::Fields& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnPhysicsStep() override;

 private:
  void Subscribe();
  void Unsubscribe();

  eng::Ref<MobileInputHandler> _mobileInputHandler;
  eng::Ref<eng::RigidBody> _rigidbody;
  float _speed = 0.0f;  // units per second, usually 5
  std::shared_ptr<MoveTargetInfo> _moveTargetInfo;

  eng::Ref<MobileInputHandler> _subscribedHandler;  // whose OnDraggingEnd we hold
  eng::Subscription _draggingEnd;
};

}  // namespace game
