/*
 * Registers the premium money holder as a component, run by CurrencyHandler.
 */
#include "game/economy/PremiumMoneyHandler.h"

#include "engine/content/TypeRegistry.h"

namespace game {

ENG_COMPONENT(PremiumMoneyHandler);

}  // namespace game
