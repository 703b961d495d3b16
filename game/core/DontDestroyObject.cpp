/*
 * Makes DontDestroyObject known to the engine; its behaviour is in the header.
 */
#include "game/core/DontDestroyObject.h"

#include "engine/content/Fields.h"

namespace game {

ENG_COMPONENT(DontDestroyObject);

}  // namespace game
