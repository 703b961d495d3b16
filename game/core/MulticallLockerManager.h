#pragma once
// MulticallLockerManager: swallows repeated calls of one action within a short lock time
// (taps that would fly coins twice). A call under a key runs at once and locks the key for
// LockTime seconds of real time; calls under a locked key are dropped. An empty key or a
// lock time of 0 or less never locks.
#include <functional>
#include <map>
#include <string>

#include "engine/content/Fields.h"
#include "game/core/DelayManager.h"
#include "game/core/Singleton.h"

namespace game {

struct MulticallInfo {
  std::string Key;
  float LockTime = 0.05f;  // seconds of real time

  void Describe(eng::Fields& f) {
    f("Key", Key);
    f("LockTime", LockTime);
  }

  static const MulticallInfo Default;
  static const MulticallInfo CoinsFinishFlyIteraction;
};

inline const MulticallInfo MulticallInfo::Default{"", 0.05f};
inline const MulticallInfo MulticallInfo::CoinsFinishFlyIteraction{"coins_finish_fly_iteraction", 0.05f};

class MulticallLockerManager : public Singleton<MulticallLockerManager> {
 public:
  using Callback = std::function<void()>;
  ~MulticallLockerManager() override;

  // True when the call ran (the callback, if any, has been called).
  bool TryPlay(const MulticallInfo& info, const Callback& successCallback);
  bool IsLocked(const std::string& key) const { return _currentRunLockers.count(key) != 0; }

 private:
  std::map<std::string, DelayHandle> _currentRunLockers;  // key -> its pending unlock
};

struct MulticallLockerUtils {
  static bool TryPlay(const MulticallInfo& info, const MulticallLockerManager::Callback& successCallback) {
    return MulticallLockerManager::Instance().TryPlay(info, successCallback);
  }
};

}  // namespace game
