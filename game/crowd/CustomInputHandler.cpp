/*
 * Applies the component macro to a handler whose own members are inline.
 */
#include "game/crowd/CustomInputHandler.h"

#include "engine/content/Fields.h"

namespace game {

ENG_COMPONENT(CustomInputHandler);

}  // namespace game
