#pragma once
// An empty scene service kept for content that places it; no code reads it.
#include "game/core/SingletonComponent.h"

namespace game {

class DebugManager : public SingletonComponent<DebugManager> {};

}  // namespace game
