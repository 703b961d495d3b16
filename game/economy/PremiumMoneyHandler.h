#pragma once
// PremiumMoneyHandler: premium money. Reached as PremiumMoneyHandler::Instance().
#include <string_view>

#include "game/economy/CurrencyHandler.h"

namespace game {

class PremiumMoneyHandler : public CurrencyHandler<PremiumMoneyHandler> {
 public:
  static constexpr std::string_view Key = "CURRENCY_PREMIUM";

 protected:
  std::string_view SaveKey() const override { return Key; }
};

}  // namespace game
