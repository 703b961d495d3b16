/*
 * Starts the game from a bare GameManager node and checks what exists after the first frame. The
 * fixture's constructor writes the level template and the locations settings, so they are in place
 * before a test adds the GameManager. World.Step(1) is the dividing line: before it there is no
 * LevelsManager and no level to probe, after it the managers, the container and the first level
 * can be queried.
 */
#include <gtest/gtest.h>

#include "game/core/GameContainer.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/SessionManager.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelHintPath.h"
#include "game/levels/LevelProbe.h"
#include "game/levels/LevelsManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/skins/DefaultSkinResourceHandler.h"
#include "game/skins/ShopGameStateEntity.h"
#include "game/ui/ScreensManager.h"
#include "tests/game/levels/LevelsTestWorld.h"

namespace game::testing {
namespace {

// Supplies the smallest content the game can start on: one location holding one level, whose two
// hint path points are what the snapshot test counts.
class GameManagerTest : public LevelsTest {
 protected:
  GameManagerTest() {
    folders.Write("Levels/First.prefab", R"({"name": "First", "components": [
        {"type": "LevelBase"}, {"type": "LevelHintPath", "_points": [[0, 0, 0], [0, 0, 40]]}]})");
    folders.Write("Settings/LocationsSettings.asset", R"({"type": "LocationsSettings",
        "_locationInfos": [{"LocationLevels": [{"LevelTemplateAsset": "Levels/First.prefab"}]}]})");
  }
};

TEST_F(GameManagerTest, NothingRunsBeforeTheFirstFrameThenTheFirstLevelIsShownInTheMenu) {
  world.CreateNode("GameManager")->AddComponent<GameManager>();
  EXPECT_FALSE(LevelsManager::HasInstance());
  // The probe may be called before there is a level manager and then gives an empty result.
  EXPECT_FALSE(ProbeCurrentLevel());
  world.Step(1);
  ASSERT_TRUE(LevelsManager::HasInstance());
  EXPECT_TRUE(AdvertisementManager::HasInstance());
  EXPECT_TRUE(AnalyticsManager::HasInstance());
  EXPECT_TRUE(SessionManager::HasInstance());
  EXPECT_TRUE(DefaultSkinResourceHandler::HasInstance());
  EXPECT_TRUE(ShopGameStateEntity::HasInstance());
  EXPECT_TRUE(ScreensManager::HasInstance());
  EXPECT_EQ(GameStateManager::Instance().GetGameState(), GameState::Menu);
  EXPECT_NE(LocalGameStateManager::Local(), nullptr);

  std::optional<LevelSnapshot> snapshot = ProbeCurrentLevel();
  // An assertion that stops the test, because the snapshot is dereferenced from here on.
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->LevelNumber, 1);
  EXPECT_EQ(snapshot->LevelName, "First");
  EXPECT_TRUE(snapshot->WaitingForStart);
  EXPECT_FALSE(snapshot->Playing);
  EXPECT_EQ(snapshot->HintPath.size(), 2u);
}

TEST_F(GameManagerTest, TheSceneContainerAnswersFromTheCurrentLevel) {
  world.CreateNode("GameManager")->AddComponent<GameManager>();
  world.Step(1);
  GameContainer& container = GameContainer::Instance();
  // Shows that the scene's own container has taken the Instance() place, since the answers below
  // depend on the current level.
  ASSERT_NE(dynamic_cast<LocalGameContainer*>(&container), nullptr);
  LevelBase* level = LevelsManager::Instance().CurrentLevel();
  EXPECT_EQ(container.DefaultSpawnObjectsRoot(), &level->GetNode());
  // The analytics name is the template name "First" in lower case.
  EXPECT_EQ(container.GetCurrentLevelAnalyticsInfo().LevelName, "first");
  EXPECT_EQ(container.GetTextsSettings().PlayerDefaultName, "Player");
  EXPECT_EQ(container.GetGameSettings().MainCurrencyPerFinishedCharacter, 10);
}

}  // namespace
}  // namespace game::testing
