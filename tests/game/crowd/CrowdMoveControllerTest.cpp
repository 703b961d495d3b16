// The main point steered by the drag: runs forward, turns toward the drag, stops on release.
#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/RigidBody.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

class CrowdMoveControllerTest : public CrowdTest {
 protected:
  // The pointer is down and read by the next frame; the drag area then reports the press.
  void Press(glm::vec2 at) {
    eng::InputInjector(eng::Input::Of(world)).PointerDown(at);
    Steps(1);
    EventsManager::Instance().Send(EventKeys::GameDraggingStart);
  }
  void Release(glm::vec2 at) {
    eng::InputInjector(eng::Input::Of(world)).PointerUp(at);
    EventsManager::Instance().Send(EventKeys::GameDraggingEnd);
  }
  void Drag(glm::vec2 to) { eng::InputInjector(eng::Input::Of(world)).PointerMove(to); }
};

TEST_F(CrowdMoveControllerTest, PressRunsStraightDragTurnsReleaseStops) {
  MakeCrowd();
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  InitializeLevel({a});
  Steps(1);

  Press({100, 100});
  Steps(2);
  EXPECT_NEAR(move->Velocity().z, 5.0f, 1e-3f);
  EXPECT_NEAR(move->Velocity().x, 0.0f, 1e-3f);
  EXPECT_GT(mainPoint->Position().z, 0.5f * 0.02f * 5.0f);

  // The finger moves to the right of where the press began: the crowd turns to face +x.
  Drag({140, 100});
  Steps(2);
  EXPECT_NEAR(mainPoint->Forward().x, 1.0f, 1e-3f);
  EXPECT_NEAR(move->Velocity().x, 5.0f, 1e-3f);
  EXPECT_NEAR(move->Velocity().y, 0.0f, 1e-6f);

  Release({140, 100});
  EXPECT_EQ(move->Velocity(), glm::vec3(0.0f));  // at once, before the next step
  glm::vec3 stoppedAt = mainPoint->Position();
  Steps(3);
  EXPECT_NEAR(glm::distance(mainPoint->Position(), stoppedAt), 0.0f, 1e-4f);
}

TEST_F(CrowdMoveControllerTest, MembersFollowTheMainPointAndStopWithIt) {
  MakeCrowd();
  crowd->SetCoefficientZoneCharacters(0.3f);
  auto* a = MakeCharacter("A", {0.5f, 0, 0}, CharacterTeam::Player);
  InitializeLevel({a});
  Steps(1);
  Press({100, 100});
  Steps(10);
  EXPECT_NEAR(a->MainRigidbody()->Velocity().z, 5.0f, 0.2f);
  Release({100, 100});
  Steps(2);
  EXPECT_NEAR(glm::length(a->MainRigidbody()->Velocity() * glm::vec3(1, 0, 1)), 0.0f, 0.05f);
}

TEST_F(CrowdMoveControllerTest, SwitchedOffMainPointStopsAndLeavesTheDrag) {
  MakeCrowd();
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  InitializeLevel({a});
  Press({100, 100});
  Steps(2);
  ASSERT_GT(glm::length(move->Velocity()), 1.0f);

  move->SetEnabled(false);
  EXPECT_EQ(move->Velocity(), glm::vec3(0.0f));
  Steps(2);
  EXPECT_EQ(move->Velocity(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace game::testing
