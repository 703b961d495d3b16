#include "engine/physics/HingeJoint.h"

#include "engine/content/Fields.h"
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

void HingeJoint::Describe(Fields& f) {
  Joint::Describe(f);
  f("_axis", _axis);
  if (f.IsLoading()) {
    if (glm::dot(_axis, _axis) < 1e-12f) {
      f.Error("_axis: must not be zero; [1, 0, 0] used");
      _axis = {1, 0, 0};
    }
    _axis = glm::normalize(_axis);
  }
  f("_useLimits", _useLimits);
  f("_minAngle", _minAngle);
  f("_maxAngle", _maxAngle);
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
