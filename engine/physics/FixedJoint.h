#pragma once
// Holds the two bodies in their relative pose (a hand holding a weapon).
#include "engine/physics/Joint.h"

namespace eng {

class FixedJoint : public Joint {
 public:
  FixedJoint() : Joint(JointKind::Fixed) {}
};

}  // namespace eng
