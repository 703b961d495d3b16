#pragma once
// A debugging aid: slow motion on (scale 0.25) or off (1), through the time service so the
// physics step follows.
#include "engine/scene/Component.h"

namespace game {

class SlowmoToggler : public eng::Component {
 public:
  static constexpr float SlowScale = 0.25f;
  void Slowmo(bool on);
};

}  // namespace game
