/*
 * Makes DebugManager known to the engine; it adds no behaviour.
 */
#include "game/core/DebugManager.h"

#include "engine/content/Fields.h"

namespace game {

ENG_COMPONENT(DebugManager);

}  // namespace game
