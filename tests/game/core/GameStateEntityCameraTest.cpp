// A game-state entity moves the current level's camera when it shows and gives the target
// back when it hides, through the scene container.
#include "engine/scene/Node.h"
#include "game/camera/CameraController.h"
#include "game/core/GameContainer.h"
#include "game/core/GameStateEntity.h"
#include "game/core/GameStateEntityCamera.h"
#include "game/core/GameStateManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

// The base takes the probe's own type, so each probe has a separate Instance. Using a different
// type in each test keeps them apart.
struct ShopCameraProbe : GameStateEntity<ShopCameraProbe> {};
struct MenuCameraProbe : GameStateEntity<MenuCameraProbe> {};

// The scene container as a level would answer it: with the level's camera controller.
struct LevelContainer : LocalGameContainer {
  // May be null, which stands for the time between levels; one test clears it to check exactly
  // that.
  CameraController* controller = nullptr;
  CameraController* GetCameraController() const override { return controller; }
};

class GameStateEntityCameraTest : public testing::CoreTest {
 protected:
  GameStateEntityCameraTest() {
    crowd = world.CreateNode("Crowd");
    shopPoint = world.CreateNode("ShopPoint");
    shopPoint->SetPosition({50, 0, 0});
    eng::Node* node = world.CreateNode("CameraController");
    // Kept inactive until the camera list and defaults are set, so that activation finds them and
    // starts on the crowd camera. Activated earlier, the controller would wake with nothing to
    // choose from.
    node->SetActive(false);
    controller = node->AddComponent<CameraController>();
    CameraInfo follow;
    follow.Type = "FollowCrowdCamera";
    CameraInfo shop;
    shop.Type = "Shop";
    controller->SetCameraInfos({follow, shop});
    controller->SetDefaults("FollowCrowdCamera", crowd);
    node->SetActive(true);
    container = world.CreateNode("GameContainer")->AddComponent<LevelContainer>();
    container->controller = controller;
  }

  eng::Node* crowd = nullptr;
  eng::Node* shopPoint = nullptr;
  CameraController* controller = nullptr;
  LevelContainer* container = nullptr;
};

TEST_F(GameStateEntityCameraTest, ShowingSwitchesToTheEntitysCameraAndHidingGivesTheTargetBack) {
  // Checks first that the global container really answers with this level's controller. Without
  // that link the entity could not reach the camera and the later failures would be hard to read.
  ASSERT_EQ(GameContainer::Instance().GetCameraController(), controller);
  auto* entity = world.CreateNode("ShopCameraProbe")->AddComponent<ShopCameraProbe>();
  // The second argument, the object to show, is null, so in this test the entity affects nothing
  // but the camera.
  entity->SetContent(GameState::Shop, nullptr, "Shop", shopPoint);
  // The first Instance call initialises the entity. It has to come before the state changes, or
  // the entity would not react to them.
  ShopCameraProbe::Instance();
  auto& states = GameStateManager::Instance();
  states.SetGameState(GameState::Menu);
  states.SetGameState(GameState::Shop);
  EXPECT_EQ(controller->CurrentCameraInfo()->Type, "Shop");
  EXPECT_EQ(controller->CurrentTarget(), shopPoint);
  states.SetGameState(GameState::Menu);
  EXPECT_EQ(controller->CurrentTarget(), crowd);
  EXPECT_EQ(controller->CurrentCameraInfo()->Type, "Shop") << "hiding does not switch back";
}

TEST_F(GameStateEntityCameraTest, AnEmptyOrCurrentTypeDoesNotRestartTheSwitch) {
  eng::Ref<eng::Node> previous;
  // 200 steps of 0.01 s are 2 s, enough for the switch begun at activation to finish. Otherwise
  // IsSwitching would be true for a reason unrelated to Show.
  world.Step(200, 0.01f);
  ASSERT_FALSE(controller->IsSwitching());
  GameStateEntityCamera::Show(*controller, "FollowCrowdCamera", nullptr, previous);
  EXPECT_FALSE(controller->IsSwitching());
  // An empty type means "keep the camera", yet the target still moves to shopPoint. The old
  // target, crowd, is handed back through previous so that hiding can restore it.
  GameStateEntityCamera::Show(*controller, "", shopPoint, previous);
  EXPECT_FALSE(controller->IsSwitching());
  EXPECT_EQ(previous.Get(), crowd);
  EXPECT_EQ(controller->CurrentTarget(), shopPoint);
}

// Between levels the container has no camera controller: showing and hiding leave the
// camera alone.
TEST_F(GameStateEntityCameraTest, WithoutALevelNothingMoves) {
  container->controller = nullptr;
  auto* entity = world.CreateNode("MenuCameraProbe")->AddComponent<MenuCameraProbe>();
  entity->SetContent(GameState::Menu, nullptr, "Shop", shopPoint);
  MenuCameraProbe::Instance();
  GameStateManager::Instance().SetGameState(GameState::Menu);
  // Leaving Menu hides the entity, so the null controller is met on both the show and the hide
  // path.
  GameStateManager::Instance().SetGameState(GameState::Game);
  EXPECT_EQ(controller->CurrentCameraInfo()->Type, "FollowCrowdCamera");
  EXPECT_EQ(controller->CurrentTarget(), crowd);
}

}  // namespace
}  // namespace game
