/*
 * Turns an impact kind into motor strengths and a duration and plays it as controller rumble.
 * HapticManager asks CanPlayHaptic before each Impact or Vibrate, then leaves the playing to its
 * invoker, which it owns and which tests or other devices can replace.
 */
#include "game/services/HapticManager.h"

#include "engine/input/Rumble.h"
#include "engine/platform/SaveStore.h"

namespace game {
namespace {

struct Pulse {
  float low, high;  // motor strengths 0..1
  uint32_t milliseconds;
};

// How each kind feels on a controller: stronger and longer from Light to Heavy; the
// notification kinds are longer pulses; None is felt as nothing.
Pulse PulseOf(ImpactFeedback feedback) {
  switch (feedback) {
    case ImpactFeedback::Light: return {0.15f, 0.3f, 20};
    case ImpactFeedback::Medium: return {0.35f, 0.5f, 35};
    case ImpactFeedback::Heavy: return {0.8f, 0.9f, 50};
    case ImpactFeedback::Selection: return {0.0f, 0.25f, 15};
    case ImpactFeedback::Success: return {0.3f, 0.6f, 60};
    case ImpactFeedback::Warning: return {0.5f, 0.5f, 80};
    case ImpactFeedback::Failure: return {0.9f, 0.7f, 120};
    case ImpactFeedback::None: return {0.0f, 0.0f, 0};
  }
  // Reached only by a number outside the enum, which is then felt as nothing. With no default
  // case, a compiler can still warn when a new kind lacks its pulse.
  return {0.0f, 0.0f, 0};
}

}  // namespace

bool RumbleHapticInvoker::IsSupported() const { return eng::Rumble::IsAvailable(); }

void RumbleHapticInvoker::Impact(ImpactFeedback feedback) {
  Pulse pulse = PulseOf(feedback);
  eng::Rumble::Play(pulse.low, pulse.high, pulse.milliseconds);
}

// Both motors at full strength for 400 ms, well beyond the longest impact, Failure with 120 ms.
void RumbleHapticInvoker::Vibrate() { eng::Rumble::Play(1.0f, 1.0f, 400); }

HapticManager::HapticManager() : _invoker(std::make_unique<RumbleHapticInvoker>()) {}

void HapticManager::SetInvoker(std::unique_ptr<HapticInvoker> invoker) {
  // A null argument brings back the rumble invoker, so _invoker is never null and the methods
  // below use it unchecked. The previous invoker is destroyed here, which ends references obtained
  // from Invoker() or UseInvoker().
  _invoker = invoker ? std::move(invoker) : std::make_unique<RumbleHapticInvoker>();
}

void HapticManager::Impact(ImpactFeedback feedback) {
  if (!CanPlayHaptic()) return;
  _invoker->Impact(feedback);
}

void HapticManager::Vibrate() {
  if (!CanPlayHaptic()) return;
  _invoker->Vibrate();
}

// Read from the store on each call, so a changed switch takes effect with the next impact.
bool HapticManager::IsHapticEnabled() const { return eng::SaveStore::Shared().Load<bool>(IsHapticEnabledKey, true); }

void HapticManager::SetIsHapticEnabled(bool enabled) { eng::SaveStore::Shared().Save<bool>(IsHapticEnabledKey, enabled); }

// The switch is tested first; the device is asked only when the player allows haptics.
bool HapticManager::CanPlayHaptic() const { return IsHapticEnabled() && _invoker->IsSupported(); }

}  // namespace game
