#include "game/services/HapticManager.h"

#include "engine/platform/SaveStore.h"

namespace game {
namespace {

std::unique_ptr<HapticInvoker> DefaultInvoker() { return std::make_unique<NoHapticInvoker>(); }

std::unique_ptr<HapticInvoker> (*g_factory)() = &DefaultInvoker;

}  // namespace

HapticManager::HapticManager() : _invoker(g_factory()) {}

void HapticManager::SetInvokerFactory(std::unique_ptr<HapticInvoker> (*factory)()) {
  g_factory = factory ? factory : &DefaultInvoker;
}

void HapticManager::Impact(ImpactFeedback feedback) {
  if (!CanPlayHaptic()) return;
  _invoker->Impact(feedback);
}

void HapticManager::Vibrate() {
  if (!CanPlayHaptic()) return;
  _invoker->Vibrate();
}

bool HapticManager::IsHapticEnabled() const { return eng::SaveStore::Shared().Load<bool>(IsHapticEnabledKey, true); }

void HapticManager::SetIsHapticEnabled(bool enabled) { eng::SaveStore::Shared().Save<bool>(IsHapticEnabledKey, enabled); }

bool HapticManager::CanPlayHaptic() const { return IsHapticEnabled() && _invoker->IsSupported(); }

}  // namespace game
