// The shop's game-state entity: shown in state Shop (after the current screen hides), with
// its display characters started; hidden and stopped on any other state.
#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/content/Resources.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraController.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/HealthComponent.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateManager.h"
#include "game/crowd/CrowdController.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/skins/ShopGameStateEntity.h"
#include "game/skins/ShopScreen.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

using ShopGameStateEntityTest = testing::CoreTest;

// A figure on a shop stand: a character with its health, nothing that moves it.
CharacterBase* DisplayCharacter(eng::Node& node) {
  auto* character = node.AddComponent<CharacterBase>();
  CharacterBase::Links links;
  links.health = node.AddComponent<HealthComponent>();
  // One node serves as both transforms, since this figure has no separate parts to link.
  links.mainTransform = links.rootTransform = &node;
  character->SetLinks(links);
  return character;
}

TEST_F(ShopGameStateEntityTest, ShowsInTheShopWithItsDisplayCharactersStarted) {
  eng::Node* stand = world.CreateNode("ShopStand");
  // The display node hangs under the stand, so switching the stand off takes the character out of
  // view with it.
  eng::Node* display = world.CreateNode("Display", stand);
  CharacterBase* character = DisplayCharacter(*display);

  auto* shop = world.CreateNode("ShopGameStateEntity")->AddComponent<ShopGameStateEntity>();
  // The state, the stand and the characters are set before DummyCall(), so the entity is complete
  // when it subscribes and hides its stand.
  shop->SetContent(GameState::Shop, stand);
  shop->SetCharacters({character});
  ShopGameStateEntity::Instance().DummyCall();
  EXPECT_TRUE(GameStateManager::HasInstance()) << "the entity's subscription makes the state machine";
  EXPECT_FALSE(stand->ActiveSelf()) << "it starts hidden";

  auto& states = GameStateManager::Instance();
  // Another state comes first, to show that a state change alone neither shows the stand nor
  // starts the character, which stays in None.
  states.SetGameState(GameState::Menu);
  EXPECT_FALSE(shop->IsActive());
  EXPECT_EQ(character->CurrentCharacterState(), CharacterState::None);
  // No screen has to hide first in this small world, so the stand is on as soon as the call
  // returns, without a step. The test below has to wait for the menu.
  states.SetGameState(GameState::Shop);
  EXPECT_TRUE(shop->IsActive());
  EXPECT_TRUE(stand->ActiveSelf());
  EXPECT_EQ(character->CurrentCharacterState(), CharacterState::Idle);
  EXPECT_TRUE(character->IsAlive());
  states.SetGameState(GameState::Menu);
  EXPECT_FALSE(shop->IsActive());
  EXPECT_FALSE(stand->ActiveSelf());
}

// In the shipped game: from the menu to the shop and back, with the first level built.
TEST(ShopInTheGameTest, TheShopWearsTheCrowdsLookAndTakesTheLevelCameraAwayWhileShown) {
  auto data = std::filesystem::temp_directory_path() /
              ("crowdlock-shop-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  eng::DataFolder::SetOverride(data);
  eng::PhysicsSettings::LoadProject();
  {
    auto world = std::make_unique<eng::TestWorld>();
    // The physics world is in place before the first step, in which the game manager brings up the
    // menu and builds the level.
    world->GetOrAddSystem<eng::PhysicsWorld>();
    world->CreateNode("GameManager")->AddComponent<GameManager>();
    world->Step(1);
    ASSERT_EQ(GameStateManager::Instance().GetGameState(), GameState::Menu);
    LevelBase* level = LevelsManager::Instance().CurrentLevel();
    ASSERT_TRUE(level && level->GetCrowdController() && level->GetCameraController());
    ASSERT_FALSE(level->GetCrowdController()->CurrentTeam().empty());
    DefaultSkinReward crowdLook;
    crowdLook.SetContent("striped", "Striped");
    // The look is given to the first crowd member. The later check compares pointers, so a display
    // character wearing another reward would fail even if the two looked alike.
    level->GetCrowdController()->CurrentTeam().front()->SetDefaultSkin(&crowdLook);

    eng::Node* display = world->CreateNode("Display");
    CharacterBase* character = DisplayCharacter(*display);
    ShopGameStateEntity& shop = ShopGameStateEntity::Instance();
    // The shop gets a character made by this test, so its skin and state can be checked directly.
    shop.SetCharacters({character});
    // The camera node is looked up while the level is showing, and the same node is followed
    // through both state changes.
    eng::Node& camera = level->GetCameraController()->GetNode();
    auto* menu = ScreensManager::Instance().GetScreen<MenuScreen>();
    ASSERT_TRUE(menu->IsActive());

    GameStateManager::Instance().SetGameState(GameState::Shop);
    // The shop appears only when the menu has finished hiding, so its state is read after these
    // steps and not straight after the call.
    world->Step(30);  // the menu's hide animation
    EXPECT_TRUE(shop.IsActive());
    EXPECT_FALSE(menu->IsActive());
    EXPECT_EQ(character->DefaultSkin(), &crowdLook);
    EXPECT_EQ(character->CurrentCharacterState(), CharacterState::Idle);
    EXPECT_FALSE(camera.ActiveSelf());

    EXPECT_TRUE(ScreensManager::Instance().GetScreen<ShopScreen>()->IsActive()) << "the shop shows its screen";
    // The way back runs the same path with the roles swapped: the shop screen hides first, and
    // then the menu and the level camera return.
    GameStateManager::Instance().SetGameState(GameState::Menu);
    world->Step(30);  // the shop screen's hide animation
    EXPECT_FALSE(shop.IsActive());
    EXPECT_TRUE(camera.ActiveSelf());
    EXPECT_TRUE(menu->IsActive()) << "reaching Menu from Shop shows the menu again";

    // The singletons are reset while the scene is still alive. The closing brace then destroys the
    // scene before the shared settings and resources are put back.
    SingletonRegistry::ResetAll();
  }
  // The project's layers are shared by the whole test program, so they return to their defaults
  // for the tests that follow.
  eng::PhysicsLayers::Project() = eng::PhysicsLayers();
  eng::Resources::UnloadAll();
  eng::DataFolder::ClearOverride();
  // With an error code, a folder that cannot be deleted does not turn a finished test into an
  // exception.
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
}

}  // namespace
}  // namespace game
