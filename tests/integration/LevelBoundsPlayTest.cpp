// Every shipped level is closed: walls along all four sides of its bounds, however hard the
// finger pulls the crowd stays inside, and wherever the camera follows it the view shows
// drawn ground (the level's own or the backdrop around it), never the empty space below the
// sky.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiScreen.h"
#include "game/characters/CustomCharacter.h"
#include "game/crowd/CrowdController.h"
#include "game/crowd/CrowdMoveController.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelBounds.h"
#include "game/levels/LevelProbe.h"
#include "game/levels/LevelsManager.h"
#include "tests/integration/GameRun.h"

namespace game::testing {
namespace {

using LevelBoundsPlayTest = GameRunTest;

// World boxes of everything drawn in the level.
std::vector<eng::Bounds> DrawnBoxes(const eng::Node& level) {
  std::vector<eng::MeshRenderer*> renderers;
  level.GetComponentsInChildren(renderers);
  std::vector<eng::Bounds> boxes;
  for (eng::MeshRenderer* renderer : renderers) {
    if (!renderer->SharedMesh()) continue;
    const eng::Bounds& local = renderer->SharedMesh()->GetBounds();
    const eng::Node& node = renderer->GetNode();
    eng::Bounds box{node.TransformPoint(local.min), node.TransformPoint(local.min)};
    for (int corner = 1; corner < 8; ++corner)
      box.Encapsulate(node.TransformPoint({corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                                           corner & 4 ? local.max.z : local.min.z}));
    boxes.push_back(box);
  }
  return boxes;
}

// How many of a grid of rays through the camera's view reach the ground plane where nothing
// is drawn. Rays that meet the ground farther out than any location's fog lets one see count
// as fog.
int RaysIntoTheVoid(const eng::Camera& camera, const std::vector<eng::Bounds>& drawn) {
  constexpr float FogReach = 250.0f;
  int empty = 0;
  for (int i = 0; i <= 8; ++i) {
    for (int j = 0; j <= 16; ++j) {
      eng::Camera::Ray ray = camera.ViewportPointToRay({i / 8.0f, j / 16.0f});
      if (ray.direction.y >= 0.0f) continue;  // the sky
      float distance = -ray.origin.y / ray.direction.y;
      if (distance > FogReach) continue;
      glm::vec3 ground = ray.PointAt(distance);
      bool covered = false;
      for (const eng::Bounds& box : drawn)
        covered = covered || (ground.x >= box.min.x && ground.x <= box.max.x && ground.z >= box.min.z &&
                              ground.z <= box.max.z && box.min.y <= 0.1f && box.max.y >= -0.1f);
      if (!covered) ++empty;
    }
  }
  return empty;
}

// Whether a point lies inside a solid (not a trigger) box collider of the level.
bool InsideAWall(const std::vector<eng::BoxCollider*>& colliders, glm::vec3 point) {
  for (const eng::BoxCollider* collider : colliders)
    if (!collider->IsTrigger() && collider->WorldBounds().Contains(point)) return true;
  return false;
}

TEST_F(LevelBoundsPlayTest, EveryShippedLevelIsWalledInOnAllFourSides) {
  int levels = ShippedLevelsCount();
  ASSERT_GE(levels, 7);
  for (int number = 1; number <= levels; ++number) {
    SCOPED_TRACE("level " + std::to_string(number));
    GameRun run(number);
    LevelBase& level = *LevelsManager::Instance().CurrentLevel();
    const LevelBounds* bounds = LevelBounds::Of(level.GetNode());
    ASSERT_NE(bounds, nullptr) << level.GetNode().Name() << " has no bounds";
    eng::Bounds box = bounds->WorldBounds();
    ASSERT_GT(box.Size().x, 1.0f);
    ASSERT_GT(box.Size().z, 1.0f);
    std::vector<eng::BoxCollider*> colliders;
    level.GetNode().GetComponentsInChildren(colliders);
    // Half a metre outside each side, at the height of a figure's body, every quarter metre.
    int openings = 0;
    for (float height : {0.3f, 1.0f}) {
      for (float x = box.min.x - 0.5f; x <= box.max.x + 0.5f; x += 0.25f)
        for (float z : {box.min.z - 0.5f, box.max.z + 0.5f})
          if (!InsideAWall(colliders, {x, height, z}) && openings++ < 3)
            ADD_FAILURE() << "an opening at (" << x << ", " << height << ", " << z << ")";
      for (float z = box.min.z - 0.5f; z <= box.max.z + 0.5f; z += 0.25f)
        for (float x : {box.min.x - 0.5f, box.max.x + 0.5f})
          if (!InsideAWall(colliders, {x, height, z}) && openings++ < 3)
            ADD_FAILURE() << "an opening at (" << x << ", " << height << ", " << z << ")";
    }
    EXPECT_EQ(openings, 0);
    // Ground under all of it.
    EXPECT_TRUE(InsideAWall(colliders, {box.Center().x, -0.1f, box.Center().z}));
    EXPECT_EQ(RaysIntoTheVoid(*eng::Camera::Main(*run.world), DrawnBoxes(level.GetNode())), 0)
        << "the menu view shows empty space";
  }
}

TEST_F(LevelBoundsPlayTest, DraggingHardToEverySideKeepsTheCrowdInsideEveryShippedLevel) {
  struct Pull {
    const char* name;
    glm::vec2 finger;  // from the press, in shares of the screen width
    int frames;
  };
  // Each pull is held short of the re-anchoring distance, so it keeps steering the same way.
  const Pull pulls[] = {{"right", {0.15f, 0.0f}, 240},      {"left", {-0.15f, 0.0f}, 300},
                        {"back", {0.0f, -0.15f}, 240},      {"forward right", {0.12f, 0.08f}, 240},
                        {"back left", {-0.1f, -0.1f}, 300}, {"forward left", {-0.12f, 0.08f}, 360}};
  int levels = ShippedLevelsCount();
  ASSERT_GE(levels, 7);
  for (int number = 1; number <= levels; ++number) {
    SCOPED_TRACE("level " + std::to_string(number));
    GameRun run(number);
    std::optional<LevelSnapshot> level = ProbeCurrentLevel();
    ASSERT_TRUE(level && level->WaitingForStart);
    EXPECT_EQ(level->LevelNumber, number);
    LevelBase& levelBase = *LevelsManager::Instance().CurrentLevel();
    const LevelBounds* bounds = LevelBounds::Of(levelBase.GetNode());
    ASSERT_NE(bounds, nullptr) << level->LevelName << " has no bounds";
    CrowdController& crowd = *levelBase.GetCrowdController();
    eng::Node& mainPoint = crowd.CrowdMoveController()->GetNode();

    eng::InputInjector inject(eng::Input::Of(*run.world));
    glm::vec2 screen = eng::UiScreen::Size();
    glm::vec2 press(0.5f * screen.x, 0.35f * screen.y);
    ASSERT_TRUE(StartLevel(*run.world));
    inject.PointerDown(press);
    run.world->Step(1);
    ASSERT_TRUE(ProbeCurrentLevel()->Playing);

    int escapes = 0;
    int voidViews = 0;
    std::vector<eng::Bounds> drawn = DrawnBoxes(levelBase.GetNode());
    for (const Pull& pull : pulls) {
      SCOPED_TRACE(pull.name);
      inject.PointerMove(press + pull.finger * screen.x);
      for (int frame = 0; frame < pull.frames && ProbeCurrentLevel()->Playing; ++frame) {
        run.world->Step(1);
        if (!bounds->Contains(mainPoint.Position()) && escapes++ < 3)
          ADD_FAILURE() << "the main point left the level at (" << mainPoint.Position().x << ", "
                        << mainPoint.Position().z << ")";
        for (const auto& member : crowd.CurrentTeam()) {
          glm::vec3 p = member->GetNode().Position();
          if (!bounds->Contains(p) && escapes++ < 3)
            ADD_FAILURE() << member->GetNode().Name() << " left the level at (" << p.x << ", " << p.y << ", " << p.z
                          << ")";
        }
      }
      // Where the pull has taken the crowd, the camera has followed.
      int empty = RaysIntoTheVoid(*eng::Camera::Main(*run.world), drawn);
      if (empty > 0 && voidViews++ < 3)
        ADD_FAILURE() << empty << " of 153 rays of the view meet no ground after the pull";
    }
    EXPECT_EQ(escapes, 0);
    EXPECT_EQ(voidViews, 0) << "the camera showed empty space beside the level";
    EXPECT_GT(crowd.MembersCount(), 0);
  }
}

}  // namespace
}  // namespace game::testing
