#include "game/core/GameManager.h"

#include "game/core/GameStateManager.h"
#include "game/core/SessionManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/skins/DefaultSkinResourceHandler.h"
#include "game/skins/ShopGameStateEntity.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "game/levels/LevelsManager.h"
#include "game/meta/MetaFeatures.h"

namespace game {

void GameManager::OnFirstFrame() {
  AdvertisementManager::Instance().DummyCall();
  AnalyticsManager::Instance().DummyCall();
  SessionManager::Instance().DummyCall();
  DefaultSkinResourceHandler::Instance().DummyCall();
  // The shop's entity subscribes to the game state, which creates the state machine.
  ShopGameStateEntity::Instance().DummyCall();
  ScreensManager& screens = ScreensManager::Instance();
  screens.GetScreen<ReviveScreen>();
  screens.GetScreen<FinishWinScreen>();
  screens.GetScreen<FinishLoseScreen>();
  screens.GetScreen<GameScreen>();
  LevelsManager::Instance().CreateLevel();
  // The features between the levels: missions start counting the game's events.
  MetaFeatures::Start();
}

ENG_COMPONENT(GameManager);

}  // namespace game
