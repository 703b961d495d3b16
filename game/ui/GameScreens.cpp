/*
 * Registers the level loop's screen classes as components; they add no behaviour here.
 */
#include "game/ui/GameScreens.h"

#include "engine/content/TypeRegistry.h"

namespace game {

ENG_COMPONENT(MenuScreen);
ENG_COMPONENT(GameScreen);
ENG_COMPONENT(ReviveScreen);
ENG_COMPONENT(FinishWinScreen);
ENG_COMPONENT(FinishLoseScreen);

}  // namespace game
