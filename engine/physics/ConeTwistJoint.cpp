#include "engine/physics/ConeTwistJoint.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace eng {

void ConeTwistJoint::SetTwistAxis(const glm::vec3& axis) {
  if (glm::dot(axis, axis) < 1e-12f) {
    Log::Error("ConeTwistJoint on '" + GetNode().Path() + "': zero axis refused");
    return;
  }
  _axis = glm::normalize(axis);
  Changed();
}

void ConeTwistJoint::SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
  if (swing1Degrees < 0.0f || swing2Degrees < 0.0f || twistDegrees < 0.0f) {
    Log::Error("ConeTwistJoint on '" + GetNode().Path() + "': negative limit refused");
    return;
  }
  _swing1 = swing1Degrees;
  _swing2 = swing2Degrees;
  _twist = twistDegrees;
  Changed();
}

}  // namespace eng
