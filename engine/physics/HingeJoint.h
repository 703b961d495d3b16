#pragma once
// Turns about one axis (local to its node), optionally between two angles.
#include "engine/physics/Joint.h"

namespace eng {

class HingeJoint : public Joint {
 public:
  HingeJoint() : Joint(JointKind::Hinge) {}

  const glm::vec3& HingeAxis() const { return _axis; }
  void SetHingeAxis(const glm::vec3& axis);
  // Degrees about the axis from the pose the joint was made in; the limits apply when on.
  bool UseLimits() const { return _useLimits; }
  float MinAngle() const { return _minAngle; }
  float MaxAngle() const { return _maxAngle; }
  void SetLimits(bool useLimits, float minDegrees, float maxDegrees);

  // Content: the joint's fields, _axis, _useLimits, _minAngle, _maxAngle.
  void Describe(Fields& f) override;

 private:
  glm::vec3 _axis{1.0f, 0.0f, 0.0f};
  bool _useLimits = false;
  float _minAngle = -90.0f;
  float _maxAngle = 90.0f;
};

}  // namespace eng
