/*
 * Keeps a cone-twist joint's axis and three limits within their rules, whether they come from code
 * or from content; accepted changes made by code go through Changed, so that the world remakes the
 * constraint.
 */
#include "engine/physics/ConeTwistJoint.h"

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace eng {

void ConeTwistJoint::SetTwistAxis(const glm::vec3& axis) { SetAxis("ConeTwistJoint", _axis, axis); }

void ConeTwistJoint::Describe(Fields& f) {
  Joint::Describe(f);
  DescribeAxis(f, "_axis", _axis);
  f("_swing1Limit", _swing1);
  f("_swing2Limit", _swing2);
  f("_twistLimit", _twist);
  // One negative value is enough to report; -30 then loads as 30.
  if (f.IsLoading() && (_swing1 < 0.0f || _swing2 < 0.0f || _twist < 0.0f)) {
    f.Error("limits must not be negative; their sizes are used");
    _swing1 = std::abs(_swing1);
    _swing2 = std::abs(_swing2);
    _twist = std::abs(_twist);
  }
}

void ConeTwistJoint::SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
  // All three are checked before the first is stored, so a refused call changes nothing.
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
