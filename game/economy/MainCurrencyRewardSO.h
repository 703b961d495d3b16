#pragma once
// MainCurrencyRewardSO: an amount of main money (the win reward, the shop's ad coins).
#include <string>

#include "game/economy/MainMoneyHandler.h"
#include "game/economy/RewardSO.h"

namespace game {

class MainCurrencyRewardSO : public CurrencyRewardSO<MainMoneyHandler> {
 public:
  bool CanCollect() const override { return true; }
  float RewardWeight() const override { return 0.0f; }
  std::string RewardType() const override { return std::string(RewardTypes::CurrencyMain); }
  std::string Sprite() const override;
  std::string Text() const override { return "Coins"; }
  MainMoneyHandler& Handler() const override { return MainMoneyHandler::Instance(); }
  std::string ToString() const { return std::to_string(amountToAdd); }
};

}  // namespace game
