/*
 * Moves single balances between the shared save store and the currency file on behalf of the
 * CurrencyHandler template.
 */
#include "game/economy/CurrencyHandler.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"

namespace game::currency_store {

int32_t Load(std::string_view key, int32_t fallback) {
  return eng::SaveStore::Shared().Load<int32_t>(key, fallback, CurrencySaveFile);
}

void Save(std::string_view key, int32_t balance) {
  eng::SaveStore::Shared().Save<int32_t>(key, balance, CurrencySaveFile);
}

// Only logs; TrySpend itself returns false and leaves the balance alone.
void ReportNegativeSpend(std::string_view key, int32_t amount) {
  eng::Log::Error(std::string(key) + ": refused to spend a negative amount (" + std::to_string(amount) + ")");
}

}  // namespace game::currency_store
