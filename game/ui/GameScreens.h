#pragma once
// Every screen the game's flow asks for, in one include: the menu, settings and tutorial
// screens, the game screen, the finish and revive screens, the transition and the top panel.
#include "game/screens/FinishScreens.h"
#include "game/screens/GameScreen.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/TransitionPopup.h"
#include "game/ui/UniversalScreen.h"
