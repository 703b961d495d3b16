#pragma once
// ragdoll's shoulders, hips and neck.
#include "engine/physics/Joint.h"

namespace eng {

class ConeTwistJoint : public Joint {
 public:
  ConeTwistJoint() : Joint(JointKind::ConeTwist) {}

  // The twist axis, local to its node, usually along the bone.
  const glm::vec3& TwistAxis() const { return _axis; }
  void SetTwistAxis(const glm::vec3& axis);
  // Degrees: half-angles of the swing cone about the two axes across the twist axis, and
  // the twist either way.
  float Swing1Limit() const { return _swing1; }
  float Swing2Limit() const { return _swing2; }
  float TwistLimit() const { return _twist; }
  void SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees);

  // Content: the joint's fields, _axis, _swing1Limit, _swing2Limit, _twistLimit.
  void Describe(Fields& f) override;

 private:
  glm::vec3 _axis{1.0f, 0.0f, 0.0f};
  float _swing1 = 45.0f;
  float _swing2 = 45.0f;
  float _twist = 30.0f;
};

}  // namespace eng
