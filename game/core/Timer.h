#pragma once
// Timers stepped by the CustomUpdater: Timer with game time, UnscaledTimer with real time.
// A timer ticks while running; OnTick gets each step (not the total), and on reaching its
// end value it stops and raises OnComplete once for every handler subscribed at that
// moment (those handlers are then dropped; handlers added during completion stay for the
// next run). Destroying a timer unregisters it.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/CustomUpdater.h"

namespace game::CustomUpdate {

class TimerBase : public ICustomUpdate {
 public:
  explicit TimerBase(float time) : endValue(time) {}
  ~TimerBase() override = default;
  TimerBase(const TimerBase&) = delete;
  TimerBase& operator=(const TimerBase&) = delete;

  eng::Event<> OnComplete;
  eng::Event<float> OnTick;

  // From 0, running.
  virtual void Start();
  // Back to 0, not running.
  virtual void Stop();
  void Pause() { isRunning = false; }
  void Resume() { isRunning = true; }
  // Ticks by the whole end value, which always completes the timer.
  void Complete() { Tick(endValue); }
  bool IsRunning() const { return isRunning; }
  float CurrentValue() const { return currentValue; }
  float EndValue() const { return endValue; }

  void CustomUpdate(float deltaTime) override;

 protected:
  void Tick(float delta);

  bool isRunning = false;
  float endValue = 0.0f;      // seconds to run
  float currentValue = 0.0f;  // seconds run so far
};

// Registration shared by the two kinds; registered at most once however often it starts.
class UpdaterTimer : public TimerBase {
 public:
  UpdaterTimer(float time, bool unscaled) : TimerBase(time), _unscaled(unscaled) {}
  ~UpdaterTimer() override;
  void Start() override;
  void Stop() override;

 private:
  void Unregister();

  bool _unscaled;
  eng::Ref<CustomUpdater> _registeredWith;
};

class Timer : public UpdaterTimer {
 public:
  explicit Timer(float time) : UpdaterTimer(time, false) {}
};

class UnscaledTimer : public UpdaterTimer {
 public:
  explicit UnscaledTimer(float time) : UpdaterTimer(time, true) {}
};

}  // namespace game::CustomUpdate
