/*
 * Counts time up to an end value and signals completion, while the updater variant ties
 * registration with CustomUpdater to starting and stopping. Each update reaches Tick only while
 * the timer runs.
 */
#include "game/core/Timer.h"

#include <utility>

namespace game::CustomUpdate {

void TimerBase::Start() {
  currentValue = 0.0f;
  isRunning = true;
}

void TimerBase::Stop() {
  currentValue = 0.0f;
  isRunning = false;
}

void TimerBase::CustomUpdate(float deltaTime) {
  if (isRunning) Tick(deltaTime);
}

void TimerBase::Tick(float delta) {
  currentValue += delta;
  OnTick.Raise(delta);
  if (currentValue >= endValue) {
    // Stop is virtual, so an updater timer also unregisters here. It comes before the completion
    // event so that a handler may call Start again without being undone.
    Stop();
    // Completion handlers fire once per subscription.
    eng::Event<> completed = std::move(OnComplete);
    // A moved-from event has no guaranteed content, so it is reset before handlers can subscribe
    // anew.
    OnComplete = {};
    completed.Raise();
  }
}

UpdaterTimer::~UpdaterTimer() { Unregister(); }

void UpdaterTimer::Start() {
  TimerBase::Start();
  // Restarting a registered timer only resets its count.
  if (_registeredWith) return;
  CustomUpdater& updater = CustomUpdater::Instance();
  if (_unscaled)
    updater.RegisterUnscaled(this);
  else
    updater.Register(this);
  _registeredWith = &updater;
}

void UpdaterTimer::Stop() {
  TimerBase::Stop();
  Unregister();
}

void UpdaterTimer::Unregister() {
  CustomUpdater* updater = _registeredWith.Get();
  _registeredWith.Reset();
  if (!updater) return;
  if (_unscaled)
    updater->UnregisterUnscaled(this);
  else
    updater->Unregister(this);
}

}  // namespace game::CustomUpdate
