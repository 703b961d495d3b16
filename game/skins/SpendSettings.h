#pragma once
// Prices of the shop's random unlock, as settings assets. SpendMainCurrencySettings asks main
// money and grows by a step for every skin opened through its button before
// (SpendOffsetMultiplier, set by the owner on each refresh); SpendForAdSettings asks one
// rewarded video. OnRefresh tells the owner that whether it can pay may have changed.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/content/Asset.h"
#include "engine/scene/Event.h"
#include "engine/scene/Subscription.h"

namespace game {

class SpendSettingsBase : public eng::Asset {
 public:
  eng::Event<> OnRefresh;
  int32_t SpendOffsetMultiplier = 0;  // skins opened through the owner's button so far

  virtual std::string Text() const = 0;
  virtual bool CanSpend() const = 0;
  virtual void Initialize() {}
  virtual void Dispose() {}
  // Answers whether it was paid.
  virtual void TrySpend(std::function<void(bool)> callback) { callback(false); }
  void InvokeRefresh() { OnRefresh.Raise(); }
};

class SpendMainCurrencySettings : public SpendSettingsBase {
 public:
  std::string Text() const override;
  bool CanSpend() const override;
  void Initialize() override;
  void Dispose() override;
  void TrySpend(std::function<void(bool)> callback) override;
  // _mainCurrencyValue + SpendOffsetMultiplier x _increaseDeltaValue.
  virtual int32_t SpendValue() const;

  void SetValues(int32_t value, int32_t increaseDelta) {
    _mainCurrencyValue = value;
    _increaseDeltaValue = increaseDelta;
  }
  void Describe(eng::Fields& f) override;

 private:
  int32_t _mainCurrencyValue = 0;
  int32_t _increaseDeltaValue = 0;
  eng::Subscription _balance;
};

class SpendForAdSettings : public SpendSettingsBase {
 public:
  std::string Text() const override { return _text; }
  bool CanSpend() const override;
  void TrySpend(std::function<void(bool)> callback) override;
  void Describe(eng::Fields& f) override;

 private:
  std::string _placement = "free_reward_for_ad";
  std::string _text = "Free";
};

}  // namespace game
