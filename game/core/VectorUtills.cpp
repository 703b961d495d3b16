/*
 * Edits single components of a node's local rotation or position by reading the whole vector,
 * replacing one value and writing it back. Comparison and masking pick components through the
 * VectorAxis bit flags.
 */
#include "game/core/VectorUtills.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace game {

void VectorUtills::SetXRotation(eng::Node& node, float value) {
  node.SetLocalEulerAngles(SetX(node.LocalEulerAngles(), value));
}
void VectorUtills::SetYRotation(eng::Node& node, float value) {
  node.SetLocalEulerAngles(SetY(node.LocalEulerAngles(), value));
}
void VectorUtills::SetZRotation(eng::Node& node, float value) {
  node.SetLocalEulerAngles(SetZ(node.LocalEulerAngles(), value));
}
void VectorUtills::SetXPosition(eng::Node& node, float value) {
  node.SetLocalPosition(SetX(node.LocalPosition(), value));
}
void VectorUtills::SetYPosition(eng::Node& node, float value) {
  node.SetLocalPosition(SetY(node.LocalPosition(), value));
}
void VectorUtills::SetZPosition(eng::Node& node, float value) {
  node.SetLocalPosition(SetZ(node.LocalPosition(), value));
}

bool VectorUtills::IsEquals(glm::vec3 vector1, glm::vec3 vector2, VectorAxis axis, float accuracy) {
  const VectorAxis flags[3] = {VectorAxis::X, VectorAxis::Y, VectorAxis::Z};
  // The negated less-than makes a NaN difference count as unequal. Axes not named are skipped, so
  // a set with no flags gives true.
  for (int i = 0; i < 3; ++i)
    if (HasAxis(axis, flags[i]) && !(std::fabs(vector1[i] - vector2[i]) < accuracy)) return false;
  return true;
}

glm::vec3 VectorUtills::CorrectAxis(glm::vec3 vector, VectorAxis axis) {
  // X | Z is 5, which turns (1, 2, 3) into (1, 0, 3); All is -1, with every bit set, and keeps all
  // three.
  return {HasAxis(axis, VectorAxis::X) ? vector.x : 0.0f, HasAxis(axis, VectorAxis::Y) ? vector.y : 0.0f,
          HasAxis(axis, VectorAxis::Z) ? vector.z : 0.0f};
}

}  // namespace game
