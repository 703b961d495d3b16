#pragma once
// A change of the global time scale: the target scale and how long the smooth switch takes,
// in seconds of real time (0: at once).
#include "engine/content/Fields.h"

namespace game {

struct TimeChangeInfo {
  float TimeScale = 1.0f;
  float SwitchDuration = 0.5f;

  void Describe(eng::Fields& f) {
    f("TimeScale", TimeScale);
    f("SwitchDuration", SwitchDuration);
  }

  static const TimeChangeInfo Default;             // 1 over 0.5 s
  static const TimeChangeInfo DefaultForce;        // 1 at once
  static const TimeChangeInfo DefaultSlowMo;       // 0.05 over 0.5 s
  static const TimeChangeInfo DefaultSlowMoForce;  // 0.05 at once
};

inline const TimeChangeInfo TimeChangeInfo::Default{1.0f, 0.5f};
inline const TimeChangeInfo TimeChangeInfo::DefaultForce{1.0f, 0.0f};
inline const TimeChangeInfo TimeChangeInfo::DefaultSlowMo{0.05f, 0.5f};
inline const TimeChangeInfo TimeChangeInfo::DefaultSlowMoForce{0.05f, 0.0f};

}  // namespace game
