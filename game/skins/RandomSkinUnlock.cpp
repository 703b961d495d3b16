/*
 * Sells a random locked skin at a price that depends on how many were bought this way. The saved
 * count is copied into the price before it is checked or paid, so the two agree even if another
 * object changed the count.
 */
#include "game/skins/RandomSkinUnlock.h"

#include "engine/platform/SaveStore.h"
#include "game/skins/DefaultSkinResourceHandler.h"

namespace game {

int32_t RandomSkinUnlock::OpenedByButtonCount() const {
  return eng::SaveStore::Shared().Load(CountKey(), int32_t{0});
}

void RandomSkinUnlock::Refresh() {
  if (SpendSettingsBase* price = _spendSettings.Get()) price->SpendOffsetMultiplier = OpenedByButtonCount();
}

bool RandomSkinUnlock::CanUnlock() {
  Refresh();
  SpendSettingsBase* price = _spendSettings.Get();
  return price && price->CanSpend() && !DefaultSkinResourceHandler::Instance().NotPurchasedSkins().empty();
}

void RandomSkinUnlock::TryUnlock(std::function<void()> unlock, std::function<void(bool)> done) {
  Refresh();
  SpendSettingsBase* price = _spendSettings.Get();
  // Checked before the money is taken: with every skin owned a use would pay for nothing.
  if (!price || DefaultSkinResourceHandler::Instance().NotPurchasedSkins().empty()) {
    if (done) done(false);
    return;
  }
  std::string key = CountKey();
  // Captures the key by value and not this object, so the payment may be answered after the object
  // is gone. The count is saved before the unlock runs.
  price->TrySpend([key, unlock = std::move(unlock), done = std::move(done)](bool paid) {
    if (paid) {
      auto& saves = eng::SaveStore::Shared();
      saves.Save(key, saves.Load(key, int32_t{0}) + 1);
      if (unlock) {
        unlock();
      } else if (DefaultSkinReward* skin = DefaultSkinResourceHandler::Instance().UnlockRandom()) {
        skin->Use();
      }
    }
    if (done) done(paid);
  });
}

}  // namespace game
