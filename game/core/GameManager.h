#pragma once
// GameManager: the start-up component. Nothing of the game runs before its first frame; then
// it brings the services up in a fixed order (advertising, analytics, the session, the skin
// store, the shop's state entity and with it the game-state machine), makes sure the revive,
// win, lose and game screens exist, and has the level manager create the first level.
// Services of later parts join the order as they arrive; those not in the game yet are
// skipped.
#include "engine/scene/Ref.h"
#include "game/core/GameSettings.h"
#include "game/core/SingletonComponent.h"

namespace game {

class GameManager : public SingletonComponent<GameManager> {
 public:
  // The finish payout figures; defaults when the content sets none.
  const GameSettings& GetGameSettings() const;

  void OnFirstFrame() override;
  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<GameSettings> _gameSettings;
};

}  // namespace game
