#pragma once
// KeysCurrencyRewardSO: a number of keys for the chest room (daily rewards, chests).
#include <string>

#include "game/economy/KeysCurrencyHandler.h"
#include "game/economy/RewardSO.h"

namespace game {

class KeysCurrencyRewardSO : public CurrencyRewardSO<KeysCurrencyHandler> {
 public:
  bool CanCollect() const override { return true; }
  float RewardWeight() const override { return 0.0f; }
  std::string RewardType() const override { return std::string(RewardTypes::Key); }
  std::string Sprite() const override;
  std::string Text() const override { return "Keys"; }
  KeysCurrencyHandler& Handler() const override { return KeysCurrencyHandler::Instance(); }
  std::string ToString() const { return std::to_string(amountToAdd); }
};

}  // namespace game
