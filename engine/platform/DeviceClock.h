#pragma once
// The device's local clock, the one source of "now" for the game's times of day (daily
// rewards, idle income, prompts). Tests pin it with SetOverride, or move it with Advance, so
// day changes are tested without waiting for one.
#include <cstdint>

#include "engine/platform/DateTime.h"

namespace eng {

class DeviceClock {
 public:
  // Local time now, or the override while one is set.
  static DateTime Now();
  // Unix time now (seconds), or the override's.
  static int64_t NowUnix();

  static void SetOverride(const DateTime& now);
  // Moves the override on; starts one from the real time when none is set.
  static void Advance(int64_t seconds);
  static void ClearOverride();
  static bool HasOverride();
};

}  // namespace eng
