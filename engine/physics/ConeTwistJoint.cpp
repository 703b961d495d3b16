#include "engine/physics/ConeTwistJoint.h"

#include "engine/content/Fields.h"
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

void ConeTwistJoint::Describe(Fields& f) {
  Joint::Describe(f);
  f("_axis", _axis);
  if (f.IsLoading()) {
    if (glm::dot(_axis, _axis) < 1e-12f) {
      f.Error("_axis: must not be zero; [1, 0, 0] used");
      _axis = {1, 0, 0};
    }
    _axis = glm::normalize(_axis);
  }
  f("_swing1Limit", _swing1);
  f("_swing2Limit", _swing2);
  f("_twistLimit", _twist);
  if (f.IsLoading() && (_swing1 < 0.0f || _swing2 < 0.0f || _twist < 0.0f)) {
    f.Error("limits must not be negative; their sizes are used");
    _swing1 = std::abs(_swing1);
    _swing2 = std::abs(_swing2);
    _twist = std::abs(_twist);
  }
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

ENG_COMPONENT(ConeTwistJoint);

}  // namespace eng
