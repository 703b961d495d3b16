#pragma once
// SessionManager: total play time over all launches, stored in seconds under
// "IngameTimeSeconds". The stored total is brought up to date on every read and when the
// application is paused; resuming adds nothing, so time spent in the background is not
// counted. Times come from the scene's real-time clock (seconds since the application
// started).
#include <string_view>

#include "game/core/SingletonComponent.h"

namespace game {

class SessionManager : public SingletonComponent<SessionManager> {
 public:
  static constexpr std::string_view IngameTimeSecondsKey = "IngameTimeSeconds";

  // Real seconds since the application started.
  float SessionTime() const;
  float IngameTimeSeconds();
  float IngameTimeMinutes() { return IngameTimeSeconds() / 60.0f; }

  void OnPaused(bool paused) override;

 private:
  float UpdateStoredTime();

  float _lastWroteTime = 0.0f;  // real-clock seconds of the last update
};

}  // namespace game
