/*
 * Adds the time since the last update to a stored total, so reading the total also writes it back.
 */
#include "game/core/SessionManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Scene.h"

namespace game {

float SessionManager::SessionTime() const { return static_cast<float>(GetScene().GetClock().realTime); }

float SessionManager::IngameTimeSeconds() { return UpdateStoredTime(); }

void SessionManager::OnPaused(bool paused) {
  if (paused) UpdateStoredTime();
}

float SessionManager::UpdateStoredTime() {
  auto& store = eng::SaveStore::Shared();
  float now = SessionTime();
  // With 100 stored, a last update at 5 and now at 8, the total becomes 103.
  float total = store.Load<float>(IngameTimeSecondsKey, 0.0f) + (now - _lastWroteTime);
  store.Save<float>(IngameTimeSecondsKey, total);
  // Moved forward so the same seconds are not added twice.
  _lastWroteTime = now;
  return total;
}

ENG_COMPONENT(SessionManager);

}  // namespace game
