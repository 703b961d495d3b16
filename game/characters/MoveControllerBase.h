#pragma once
// The family of movers: each physics step a mover sets the velocity of a rigid body and
// turns a transform, toward a MoveTargetInfo or, with none, as the subclass decides (crowd
// members follow the crowd, others stand). Subclasses say which body and transform they
// drive. Owned by its node; started and stopped by its owner (the character or obstacle)
// through Initialize / Dispose. Must not know: input, the crowd (subclasses may).
#include "engine/content/Fields.h"
#include <memory>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "game/characters/MoveTargetInfo.h"
#include "game/core/VectorUtills.h"

namespace eng {
class Node;
class RigidBody;
}  // namespace eng

namespace game {

class MoveControllerBase : public eng::Component {
 public:
  // Set at Initialize and by the drag input; no mover reads it.
  bool CanStopped = true;

  const std::shared_ptr<MoveTargetInfo>& Target() const { return _target; }
  void SetTarget(std::shared_ptr<MoveTargetInfo> target) { _target = std::move(target); }

  float StartMovingSpeed() const { return _movingSpeed; }
  void SetStartMovingSpeed(float speed) { _movingSpeed = speed; }
  float StartRotationSpeed() const { return _rotationSpeed; }
  void SetStartRotationSpeed(float speed) { _rotationSpeed = speed; }
  VectorAxis ForwardAxis() const { return _forwardAxis; }
  void SetForwardAxis(VectorAxis axis) { _forwardAxis = axis; }
  bool IsStartStopped() const { return _isStartStopped; }
  void SetStartStopped(bool stopped) { _isStartStopped = stopped; }
  bool IsActive() const { return _isActive; }

  virtual float MovingSpeed() const { return _movingSpeed; }
  virtual eng::RigidBody* RigidBody() const = 0;
  virtual eng::Node* RootTransform() const = 0;
  virtual float MinDistanceToTarget() const;

  void OnPhysicsStep() override;

  virtual void Initialize();
  virtual void Dispose();
  // Only stores the flag; an inactive mover holds its body still every step.
  virtual void SetActive(bool isActive) { _isActive = isActive; }
  virtual void MovingTowardsTarget();
  // Look-only targets: stands and turns toward the target at the turn rate.
  void TurnInPlaceTowardsTarget();
  virtual void ContinueMovingTowardsTarget();
  virtual void Stop();
  virtual void MoveNoTarget() { Stop(); }

  void Describe(eng::Fields& f) override;

  // Turns a node so its forward (+Z) is `forward`; a zero direction leaves it as it is.
  static void SetForward(eng::Node& node, const glm::vec3& forward);
  // Turns a node `fraction` of the way (0 to 1) from its rotation to facing `toward`.
  static void TurnBy(eng::Node& node, const glm::vec3& toward, float fraction);

 protected:
  bool _isStartStopped = false;  // start inactive
  float _rotationSpeed = 0.0f;   // turn fraction per second, usually 5 to 10
  float _movingSpeed = 0.0f;     // units per second, usually 3 to 6
  VectorAxis _forwardAxis = VectorAxis::All;  // facing components kept when turning
  bool _isActive = false;
  std::shared_ptr<MoveTargetInfo> _target;
};

}  // namespace game
