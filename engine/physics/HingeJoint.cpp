#include "engine/physics/HingeJoint.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace eng {

void HingeJoint::SetHingeAxis(const glm::vec3& axis) {
  if (glm::dot(axis, axis) < 1e-12f) {
    Log::Error("HingeJoint on '" + GetNode().Path() + "': zero axis refused");
    return;
  }
  _axis = glm::normalize(axis);
  Changed();
}

void HingeJoint::SetLimits(bool useLimits, float minDegrees, float maxDegrees) {
  if (useLimits && minDegrees > maxDegrees) {
    Log::Error("HingeJoint on '" + GetNode().Path() + "': lower limit above the upper one refused");
    return;
  }
  _useLimits = useLimits;
  _minAngle = minDegrees;
  _maxAngle = maxDegrees;
  Changed();
}

}  // namespace eng
