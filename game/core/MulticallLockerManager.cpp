/*
 * Runs an action and holds its key in a map until a delayed unlock erases it.
 */
#include "game/core/MulticallLockerManager.h"

#include <cmath>
#include <limits>

namespace game {

MulticallLockerManager::~MulticallLockerManager() {
  // Pending unlocks capture this manager, so they must not fire after it is gone.
  for (auto& [key, handle] : _currentRunLockers) handle.Cancel();
}

bool MulticallLockerManager::TryPlay(const MulticallInfo& info, const Callback& successCallback) {
  if (_currentRunLockers.count(info.Key)) return false;
  bool locks = !info.Key.empty() && info.LockTime > 0.0f &&
               std::fabs(info.LockTime) > std::numeric_limits<float>::epsilon();
  if (locks) {
    std::string key = info.Key;
    _currentRunLockers[key] = DelayManager::Instance().ExecuteInTimeUnscaled(info.LockTime, [this, key] {
      _currentRunLockers.erase(key);
    });
  }
  // Locked before the call, so a nested TryPlay with the same key is refused.
  if (successCallback) successCallback();
  return true;
}

}  // namespace game
