#pragma once
// KeysCurrencyHandler: keys, spent in the chest room. Reached as KeysCurrencyHandler::Instance().
#include <string_view>

#include "game/economy/CurrencyHandler.h"

namespace game {

class KeysCurrencyHandler : public CurrencyHandler<KeysCurrencyHandler> {
 public:
  static constexpr std::string_view Key = "keys_currency";

 protected:
  std::string_view SaveKey() const override { return Key; }
};

}  // namespace game
