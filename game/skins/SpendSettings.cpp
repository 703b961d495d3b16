/*
 * Two ways to pay behind one interface: coins, whose price rises with SpendOffsetMultiplier, and a
 * rewarded video. The coin label, the affordability check and the payment all call SpendValue, so
 * they agree as long as the multiplier stays the same between them.
 */
#include "game/skins/SpendSettings.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/services/AdvertisementManager.h"

namespace game {

ENG_ASSET(SpendMainCurrencySettings);
ENG_ASSET(SpendForAdSettings);

void SpendMainCurrencySettings::Describe(eng::Fields& f) {
  f("_mainCurrencyValue", _mainCurrencyValue);
  f("_increaseDeltaValue", _increaseDeltaValue);
}

int32_t SpendMainCurrencySettings::SpendValue() const {
  // Both factors are widened before multiplying, so the product cannot overflow 32 bits. Base 300,
  // step 100 and multiplier 2 give 500.
  int64_t value = static_cast<int64_t>(_mainCurrencyValue) +
                  static_cast<int64_t>(SpendOffsetMultiplier) * static_cast<int64_t>(_increaseDeltaValue);
  // A long-running count must not wrap into a negative (free) price.
  return value > INT32_MAX ? INT32_MAX : (value < 0 ? 0 : static_cast<int32_t>(value));
}

std::string SpendMainCurrencySettings::Text() const { return std::to_string(SpendValue()); }

bool SpendMainCurrencySettings::CanSpend() const { return MainMoneyHandler::Instance().IsEnoughCurrency(SpendValue()); }

// The handler captures this, so Dispose must drop the subscription before the asset goes away.
void SpendMainCurrencySettings::Initialize() {
  _balance = MainMoneyHandler::Instance().UpdateBalance.Add([this](const CurrencyUpdateData&) { InvokeRefresh(); });
}

void SpendMainCurrencySettings::Dispose() { _balance.Reset(); }

void SpendMainCurrencySettings::TrySpend(std::function<void(bool)> callback) {
  // Answers before returning; the callback must not be empty, since calling an empty std::function
  // throws.
  callback(MainMoneyHandler::Instance().TrySpend(SpendValue()));
}

void SpendForAdSettings::Describe(eng::Fields& f) {
  f("_placement", _placement);
  f("_text", _text);
}

bool SpendForAdSettings::CanSpend() const { return eng::Device::IsNetworkReachable(); }

void SpendForAdSettings::TrySpend(std::function<void(bool)> callback) {
  AdvertisementManager::Instance().ShowVideo(std::move(callback), _placement);
}

}  // namespace game
