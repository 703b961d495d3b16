/*
 * Registers the keys holder as a component; its behaviour is CurrencyHandler's.
 */
#include "game/economy/KeysCurrencyHandler.h"

#include "engine/content/TypeRegistry.h"

namespace game {

ENG_COMPONENT(KeysCurrencyHandler);

}  // namespace game
