#pragma once
// Spins its node every frame about its own axes, by speed x enabled flag x game time.
#include "engine/scene/Component.h"

namespace game {

class RotationScript : public eng::Component {
 public:
  float speedx = 0.0f;  // degrees per second about local X
  float speedy = 0.0f;  // usually 90 for a spinning pick-up
  float speedz = 0.0f;
  bool X = false;
  bool Y = true;
  bool Z = false;

  void Describe(eng::Fields& f) override;
  void OnFrame() override;
};

}  // namespace game
