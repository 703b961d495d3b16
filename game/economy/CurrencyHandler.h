#pragma once
// The persisted currencies: a whole-number balance per currency, held by a scene service
// (CurrencyHandler<U>) and kept in the save file "СurrenciesData.es3" (the first letter is a
// Cyrillic capital Es) under the currency's SaveKey. Loaded when the service is created;
// written at the end of every frame that changed a balance and when the application pauses
// (a run's end pauses too), so a crash loses at most the frame in progress.
//
// Every change raises UpdateBalance after the balance is stored, and initialising raises it
// once with equal values. Balances saturate at the int32 limits instead of wrapping, and a
// negative spend is refused. Main thread only. Must not know: the screens that show the
// balances or the callers that earn and spend.
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/content/Fields.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/DataSaverBase.h"
#include "game/economy/CurrencyDataSO.h"

namespace game {

struct CurrencyUpdateData {
  int32_t newBalance = 0;
  int32_t oldBalance = 0;
};

// "СurrenciesData.es3", its first letter a Cyrillic capital Es (two bytes in UTF-8).
inline constexpr std::string_view CurrencySaveFile = "\xD0\xA1urrenciesData.es3";

// The currency file's reads and writes, and the refusal message, kept out of the template.
namespace currency_store {
int32_t Load(std::string_view key, int32_t fallback);
void Save(std::string_view key, int32_t balance);
void ReportNegativeSpend(std::string_view key, int32_t amount);
}  // namespace currency_store

// The common base of the persisted holders.
template <class H>
class ResourceSingleton : public DataSaverBase<H> {};

// A holder whose additions and removals carry a value of type A.
template <class U, class A>
class ResourceHandler : public ResourceSingleton<U> {
 public:
  virtual void AddResource(A addValue) = 0;
  virtual void RemoveResource(A removeValue) = 0;
};

template <class U>
class CurrencyHandler : public ResourceHandler<U, int32_t> {
 public:
  // The one file of every currency; balances under any other name are not found.
  static constexpr std::string_view SaveFilePath = CurrencySaveFile;

  eng::Event<CurrencyUpdateData> UpdateBalance;

  int32_t Balance() const { return _balance; }
  CurrencyDataSO* CurrencyData() const { return _currencyData.Get(); }
  bool IsEnoughCurrency(int32_t needAmount) const { return _balance >= needAmount; }

  void Initialize() override {
    ResourceHandler<U, int32_t>::Initialize();  // loads
    UpdateBalance.Raise(CurrencyUpdateData{_balance, _balance});
  }

  void AddResource(int32_t addValue) override { ChangeBalance(addValue); }
  // Does not check the balance; TrySpend does.
  void RemoveResource(int32_t removeValue) override { ChangeBalance(-static_cast<int64_t>(removeValue)); }

  // Spends when the balance covers the amount; false (and nothing changed) otherwise, and
  // for a negative amount, which would be a gain in disguise.
  bool TrySpend(int32_t amount) {
    if (amount < 0) {
      currency_store::ReportNegativeSpend(SaveKey(), amount);
      return false;
    }
    if (!IsEnoughCurrency(amount)) return false;
    RemoveResource(amount);
    return true;
  }

  void LoadData() override {
    const int32_t fallback = _currencyData ? _currencyData->defaultValue : 0;
    _balance = currency_store::Load(SaveKey(), fallback);
  }
  void SaveData() override { currency_store::Save(SaveKey(), _balance); }

  // Content, for currencies built in code.
  void SetCurrencyData(CurrencyDataSO* data) { _currencyData = data; }

  void Describe(eng::Fields& f) override { f("_currencyData", _currencyData); }

 protected:
  virtual std::string_view SaveKey() const = 0;

 private:
  void ChangeBalance(int64_t delta) {
    const int32_t old = _balance;
    const int64_t wanted = static_cast<int64_t>(old) + delta;
    const int64_t low = std::numeric_limits<int32_t>::min();
    const int64_t high = std::numeric_limits<int32_t>::max();
    _balance = static_cast<int32_t>(wanted < low ? low : (wanted > high ? high : wanted));
    this->NotifyDataChanged();
    UpdateBalance.Raise(CurrencyUpdateData{_balance, old});
  }

  eng::Ref<CurrencyDataSO> _currencyData;
  int32_t _balance = 0;
};

}  // namespace game
