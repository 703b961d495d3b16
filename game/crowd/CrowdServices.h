#pragma once
// The calls the crowd and the level's trigger zones make outside their modules: the loaded
// level's crowd and checkpoint store, and the main currency.
// Sounds and haptics go to the scene's SoundManager and HapticManager instead.
// The game itself sets no hook: each call goes to the loaded level, or does nothing in a bare
// scene (tests, tools). Only the crowd fixture's tests set recording hooks, and Reset() them
// afterwards. Main thread only.
#include <cstdint>
#include <functional>

namespace game {

class CrowdController;

struct CrowdServices {
  // Adds to the main currency's balance. The currency store is not built yet: unset, the
  // amount is reported as not added.
  std::function<void(int32_t)> AddMainCurrency;
  // Stores a checkpoint of the loaded level.
  std::function<void()> SaveLevel;

  static CrowdServices& Hooks() {
    static CrowdServices hooks;
    return hooks;
  }
  static void Reset() { Hooks() = {}; }

  // The loaded level's crowd; without one, the crowd members currently follow.
  static CrowdController* Crowd();
  static void AddCurrency(int32_t value);
  static void StoreCheckpoint();
};

}  // namespace game
