#include "game/core/GameManager.h"

#include "engine/content/Fields.h"
#include "game/core/GameStateManager.h"
#include "game/core/SessionManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "game/levels/LevelsManager.h"

namespace game {

const GameSettings& GameManager::GetGameSettings() const {
  if (const GameSettings* settings = _gameSettings.Get()) return *settings;
  static const GameSettings defaults;
  return defaults;
}

void GameManager::Describe(eng::Fields& f) { f("_gameSettings", _gameSettings); }

void GameManager::OnFirstFrame() {
  AdvertisementManager::Instance().DummyCall();
  AnalyticsManager::Instance().DummyCall();
  SessionManager::Instance().DummyCall();
  // The skin store and the shop's state entity follow here once the shop is in the game; the
  // entity creates the state machine when it subscribes, so until then it is made here.
  GameStateManager::Instance().DummyCall();
  ScreensManager& screens = ScreensManager::Instance();
  screens.GetScreen<ReviveScreen>();
  screens.GetScreen<FinishWinScreen>();
  screens.GetScreen<FinishLoseScreen>();
  screens.GetScreen<GameScreen>();
  LevelsManager::Instance().CreateLevel();
}

ENG_COMPONENT(GameManager);

}  // namespace game
