/*
 * Keeps a hinge's axis and angle limits in order, where limits the wrong way round are swapped
 * when loaded but refused when switched on by code, and hands accepted changes from code to the
 * world through Changed.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace eng {

void HingeJoint::SetHingeAxis(const glm::vec3& axis) { SetAxis("HingeJoint", _axis, axis); }

void HingeJoint::Describe(Fields& f) {
  Joint::Describe(f);
  DescribeAxis(f, "_axis", _axis);
  f("_useLimits", _useLimits);
  f("_minAngle", _minAngle);
  f("_maxAngle", _maxAngle);
  // Both angles are read by now, so 90 and -90 load as -90 and 90.
  if (f.IsLoading() && _minAngle > _maxAngle) {
    f.Error("_minAngle: above _maxAngle; the two are swapped");
    std::swap(_minAngle, _maxAngle);
  }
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

ENG_COMPONENT(HingeJoint);

}  // namespace eng
