/*
 * Answers "now" from std::time unless a process-wide override is set, in which case both readings
 * come from it. The override lives in one shared state behind a mutex, which each method locks for
 * itself. Once set, it stands still until it is moved or cleared.
 */
#include "engine/platform/DeviceClock.h"

#include <ctime>
#include <mutex>
#include <optional>

namespace eng {
namespace {

struct ClockState {
  std::mutex mutex;
  std::optional<DateTime> override;
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

DateTime DeviceClock::Now() {
  {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.override) return *s.override;
  }
  return DateTime::FromUnix(static_cast<int64_t>(std::time(nullptr)));
}

int64_t DeviceClock::NowUnix() {
  {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.override) return s.override->ToUnix();
  }
  return static_cast<int64_t>(std::time(nullptr));
}

void DeviceClock::SetOverride(const DateTime& now) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.override = now;
}

void DeviceClock::Advance(int64_t seconds) {
  // Now() locks the same non-recursive mutex, so it has to finish before the lock below is taken.
  const DateTime base = Now();
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.override = base.AddSeconds(seconds);
}

void DeviceClock::ClearOverride() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.override.reset();
}

bool DeviceClock::HasOverride() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  return s.override.has_value();
}

}  // namespace eng
