#pragma once
// MainMoneyHandler: main money, earned in levels and from pick-ups, spent on skins and idle cards. Reached as MainMoneyHandler::Instance().
#include <string_view>

#include "game/economy/CurrencyHandler.h"

namespace game {

class MainMoneyHandler : public CurrencyHandler<MainMoneyHandler> {
 public:
  static constexpr std::string_view Key = "CURRENCY_MAIN";

 protected:
  std::string_view SaveKey() const override { return Key; }
};

}  // namespace game
