/*
 * Registers the shared curves asset type with the engine's content types.
 */
#include "game/core/CurvesStorage.h"

#include "engine/content/TypeRegistry.h"

namespace game {

ENG_ASSET(CurvesStorage);

}  // namespace game
