/*
 * Registers the main money holder as a component; CurrencyHandler does the work.
 */
#include "game/economy/MainMoneyHandler.h"

#include "engine/content/TypeRegistry.h"

namespace game {

ENG_COMPONENT(MainMoneyHandler);

}  // namespace game
