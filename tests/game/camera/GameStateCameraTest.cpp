/*
 * Runs a camera controller through the hooks that GameStateCamera installs for a game-state entity
 * type. The fixture builds a crowd node, a shop point and a controller that knows two camera
 * types, and hands the controller to the hooks through a callback. The cases then change the game
 * state or call Apply directly, and read the camera type and target back from the controller.
 * Hooks are installed per probe type, so a case that installs its own probe also uninstalls it.
 */
#include "game/camera/GameStateCamera.h"
#include "game/core/GameStateManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

struct ShopCameraProbe : GameStateEntity<ShopCameraProbe> {};

class GameStateCameraTest : public testing::CoreTest {
 protected:
  GameStateCameraTest() {
    crowd = world.CreateNode("Crowd");
    shopPoint = world.CreateNode("ShopPoint");
    shopPoint->SetPosition({50, 0, 0});
    eng::Node* node = world.CreateNode("CameraController");
    // The node stays inactive until the camera infos and defaults are set, so the controller is
    // not switched on half configured.
    node->SetActive(false);
    controller = node->AddComponent<CameraController>();
    CameraInfo follow;
    follow.Type = "FollowCrowdCamera";
    CameraInfo shop;
    shop.Type = "Shop";
    controller->SetCameraInfos({follow, shop});
    controller->SetDefaults("FollowCrowdCamera", crowd);
    node->SetActive(true);
    GameStateCamera::Install<ShopCameraProbe>([this] { return controller; });
  }
  // The installed callback captures this fixture, so it has to be removed before the fixture is
  // gone.
  ~GameStateCameraTest() override { GameStateCamera::Uninstall<ShopCameraProbe>(); }

  eng::Node* crowd = nullptr;
  eng::Node* shopPoint = nullptr;
  CameraController* controller = nullptr;
};

TEST_F(GameStateCameraTest, ShowingSwitchesToTheEntitysCameraAndHidingGivesTheTargetBack) {
  auto* entity = world.CreateNode("ShopCameraProbe")->AddComponent<ShopCameraProbe>();
  entity->SetContent(GameState::Shop, nullptr, "Shop", shopPoint);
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

TEST_F(GameStateCameraTest, AnEmptyOrCurrentTypeDoesNotRestartTheSwitch) {
  eng::Ref<eng::Node> previous;
  // 200 steps of 0.01 s give the opening switch 2 s to finish. If it were still running, the
  // checks below could not tell a restarted switch from the old one.
  world.Step(200, 0.01f);
  ASSERT_FALSE(controller->IsSwitching());
  GameStateCamera::Apply(*controller, "FollowCrowdCamera", nullptr, true, previous);
  EXPECT_FALSE(controller->IsSwitching());
  // An empty type keeps the current camera, yet the target still moves to the shop point and the
  // crowd is kept in previous for the way back.
  GameStateCamera::Apply(*controller, "", shopPoint, true, previous);
  EXPECT_FALSE(controller->IsSwitching());
  EXPECT_EQ(previous.Get(), crowd);
  EXPECT_EQ(controller->CurrentTarget(), shopPoint);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

struct MenuCameraProbe : GameStateEntity<MenuCameraProbe> {};

// Between levels the container has no camera controller: showing and hiding leave the
// camera alone.
TEST_F(GameStateCameraTest, WithoutALevelTheDefaultSourceDoesNothing) {
  // Installed without a callback, so the hooks look for a controller themselves and do not reach
  // the fixture's one, which must keep its defaults.
  GameStateCamera::Install<MenuCameraProbe>();
  auto* entity = world.CreateNode("MenuCameraProbe")->AddComponent<MenuCameraProbe>();
  entity->SetContent(GameState::Menu, nullptr, "Shop", shopPoint);
  MenuCameraProbe::Instance();
  GameStateManager::Instance().SetGameState(GameState::Menu);
  GameStateManager::Instance().SetGameState(GameState::Game);
  EXPECT_EQ(controller->CurrentCameraInfo()->Type, "FollowCrowdCamera");
  EXPECT_EQ(controller->CurrentTarget(), crowd);
  GameStateCamera::Uninstall<MenuCameraProbe>();
}

}  // namespace
}  // namespace game
