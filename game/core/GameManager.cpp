#include "game/core/GameManager.h"

#include "engine/content/Fields.h"
#include "game/core/GameStateManager.h"
#include "game/levels/LevelsManager.h"

namespace game {

const GameSettings& GameManager::GetGameSettings() const {
  if (const GameSettings* settings = _gameSettings.Get()) return *settings;
  static const GameSettings defaults;
  return defaults;
}

void GameManager::Describe(eng::Fields& f) { f("_gameSettings", _gameSettings); }

void GameManager::OnFirstFrame() {
  // The shop's state entity creates the state machine when it subscribes; until the shop is
  // in the game the machine is made here, at the same point of the order.
  GameStateManager::Instance().DummyCall();
  LevelsManager::Instance().CreateLevel();
}

ENG_COMPONENT(GameManager);

}  // namespace game
