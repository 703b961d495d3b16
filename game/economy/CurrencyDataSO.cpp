/*
 * Registers the currency settings asset and binds its two fields to their content names.
 */
#include "game/economy/CurrencyDataSO.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace game {

ENG_ASSET(CurrencyDataSO);

void CurrencyDataSO::Describe(eng::Fields& f) {
  f("defaultValue", defaultValue);
  f("sprite", sprite);
}

}  // namespace game
