#pragma once
// GameManager: the start-up component. Nothing of the game runs before its first frame; then
// it brings the services up in a fixed order (advertising, analytics, the session, the skin
// store, the shop's state entity and with it the game-state machine), makes sure the revive,
// win, lose and game screens exist, and has the level manager create the first level.
// Services of later parts join the order as they arrive; those not in the game yet are
// skipped.
#include "game/core/SingletonComponent.h"

namespace game {

class GameManager : public SingletonComponent<GameManager> {
 public:
  void OnFirstFrame() override;
};

}  // namespace game
