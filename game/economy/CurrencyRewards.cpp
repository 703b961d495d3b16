/*
 * Registers both currency rewards and takes their icons from the currency's own settings, reached
 * through the live handler.
 */
#include "engine/content/TypeRegistry.h"
#include "game/economy/KeysCurrencyRewardSO.h"
#include "game/economy/MainCurrencyRewardSO.h"

namespace game {
namespace {
template <class H>
std::string IconOf(H& handler) {
  CurrencyDataSO* data = handler.CurrencyData();
  // A handler without settings gives an empty path, meaning no icon.
  return data ? data->sprite : std::string();
}
}  // namespace

ENG_ASSET(MainCurrencyRewardSO);
ENG_ASSET(KeysCurrencyRewardSO);

std::string MainCurrencyRewardSO::Sprite() const { return IconOf(Handler()); }
std::string KeysCurrencyRewardSO::Sprite() const { return IconOf(Handler()); }

}  // namespace game
