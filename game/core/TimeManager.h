#pragma once
// TimeManager: the only writer of the global time scale. Every change keeps the physics step
// and the maximum frame step in proportion to the scale, so physics takes the same number of
// steps per game second and the frame cap follows the scale. A smooth change advances with
// real time (not with the scale it changes) on the delay service; starting any new change
// first completes the one in progress, its callback included, so no callback is lost.
//
// Scale 0 is allowed (physics and game time stand still); negative or non-finite scales are
// refused with an error.
#include <functional>
#include <optional>

#include "game/core/DelayManager.h"
#include "game/core/Singleton.h"
#include "game/core/TimeChangeInfo.h"

namespace eng {
class Scene;
struct Clock;
}  // namespace eng

namespace game {

class TimeManager : public Singleton<TimeManager> {
 public:
  using Callback = std::function<void()>;
  static constexpr float DefaultTimeScale = 1.0f;

  // Reads the scene's physics step and maximum frame step as the values of scale 1.
  TimeManager();
  ~TimeManager() override;

  // The engine's current time scale.
  float CurrentValue() const;
  // Completes any smooth change, then sets the scale at once.
  void SetTimeScale(float newValue);
  // Sets at once without touching a smooth change (which overwrites it at its next step).
  void SetTimeScaleImmediate(float timeScale);
  void SetDefaultImmediate();
  void SetDefault(float switchDuration, Callback callback = {});
  // A smooth change to changeInfo.TimeScale over changeInfo.SwitchDuration real seconds;
  // `callback` runs when it completes (during the call for a duration of 0).
  void SetTimeScale(const TimeChangeInfo& changeInfo, Callback callback = {});

  bool IsChanging() const { return _currentTweener.has_value(); }

 private:
  struct Tweener {
    float from = 1.0f;
    float to = 1.0f;
    float duration = 0.0f;  // real seconds
    float elapsed = 0.0f;
    Callback onComplete;
    DelayHandle routine;
  };

  void Set(float scale);
  // Jumps the change in progress to its end and runs its callback.
  void CompleteCurrentChange();
  eng::Routine RunTweener(uint64_t serial);
  eng::Clock* GetClock() const;

  std::optional<Tweener> _currentTweener;
  uint64_t _tweenerSerial = 0;
  eng::Scene* _scene = nullptr;   // the scene this instance belongs to
  float _fixedDeltaTime = 0.02f;  // physics step at scale 1
  float _maxFrameStep = 1.0f / 3.0f;  // maximum frame step at scale 1
};

}  // namespace game
