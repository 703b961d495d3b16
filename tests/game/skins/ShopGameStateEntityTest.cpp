// The shop's game-state entity: shown in state Shop (after the current screen hides), with
// its display characters started; hidden and stopped on any other state.
#include "engine/scene/Node.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/HealthComponent.h"
#include "game/core/GameStateManager.h"
#include "game/skins/ShopGameStateEntity.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

using ShopGameStateEntityTest = testing::CoreTest;

TEST_F(ShopGameStateEntityTest, ShowsInTheShopWithItsDisplayCharactersStarted) {
  eng::Node* stand = world.CreateNode("ShopStand");
  eng::Node* display = world.CreateNode("Display", stand);
  auto* character = display->AddComponent<CharacterBase>();
  CharacterBase::Links links;
  links.health = display->AddComponent<HealthComponent>();
  links.mainTransform = links.rootTransform = display;
  character->SetLinks(links);

  auto* shop = world.CreateNode("ShopGameStateEntity")->AddComponent<ShopGameStateEntity>();
  shop->SetContent(GameState::Shop, stand);
  shop->SetCharacters({character});
  ShopGameStateEntity::Instance().DummyCall();
  EXPECT_TRUE(GameStateManager::HasInstance()) << "the entity's subscription makes the state machine";
  EXPECT_FALSE(stand->ActiveSelf()) << "it starts hidden";

  auto& states = GameStateManager::Instance();
  states.SetGameState(GameState::Menu);
  EXPECT_FALSE(shop->IsActive());
  EXPECT_EQ(character->CurrentCharacterState(), CharacterState::None);
  states.SetGameState(GameState::Shop);
  EXPECT_TRUE(shop->IsActive());
  EXPECT_TRUE(stand->ActiveSelf());
  EXPECT_EQ(character->CurrentCharacterState(), CharacterState::Idle);
  EXPECT_TRUE(character->IsAlive());
  states.SetGameState(GameState::Menu);
  EXPECT_FALSE(shop->IsActive());
  EXPECT_FALSE(stand->ActiveSelf());
}

}  // namespace
}  // namespace game
