#pragma once
// RandomSkinUnlock: the shop's "unlock a random skin" offer without its button: the price
// (a SpendSettingsBase), the count of skins opened through it (saved at once under the
// section key + "_opened_by_button_count", so the price keeps growing across runs), and the
// order of a use: make sure some skin is still locked, then pay, then count, then unlock.
// The shop's button and the autopilot drive it; the section's search does the unlocking.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "game/skins/SpendSettings.h"

namespace game {

class RandomSkinUnlock {
 public:
  explicit RandomSkinUnlock(std::string sectionKey = "default") : _sectionKey(std::move(sectionKey)) {}

  void SetSpendSettings(SpendSettingsBase* settings) { _spendSettings = settings; }
  SpendSettingsBase* SpendSettings() const { return _spendSettings.Get(); }
  std::string CountKey() const { return _sectionKey + "_opened_by_button_count"; }
  int32_t OpenedByButtonCount() const;

  // Puts the count into the price; call before reading its text or whether it can be paid.
  void Refresh();
  // Some skin is locked and the price can be paid.
  bool CanUnlock();
  // Refuses (false, nothing paid) when no skin is left to unlock; otherwise pays and, when
  // paid, counts the use and calls `unlock` (the default grants a random locked skin and
  // wears it). `done` hears whether a skin was unlocked.
  void TryUnlock(std::function<void()> unlock = {}, std::function<void(bool)> done = {});

 private:
  std::string _sectionKey;
  eng::Ref<SpendSettingsBase> _spendSettings;
};

}  // namespace game
