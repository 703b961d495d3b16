// The drawn cones: a guard's cone lies on the ground in front of it, stops at walls (drawn
// only: who is behind is still seen unless walls block the view), and turns red while the
// guard has a target; a turret's vision holds still for a while after losing its target.
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Mesh.h"
#include "game/characters/HealthComponent.h"
#include "game/hazards/ObstacleVision.h"
#include "tests/game/hazards/HazardsTestWorld.h"

namespace game::testing {
namespace {

class VisionConeDrawingTest : public HazardsTest {
 protected:
  // How far each ray of a cone reaches, in its own space (without the origin).
  static std::vector<float> Reaches(const VisionBase& cone) {
    std::vector<float> reach;
    const auto& v = cone.Vertices();
    for (size_t i = 1; i < v.size(); ++i) reach.push_back(glm::length(v[i]));
    return reach;
  }
};

TEST_F(VisionConeDrawingTest, AGuardsConeIsAFanOnTheGroundThatAWallCutsShort) {
  // A wall 2.8 ahead, 2 wide: the middle rays stop at it, the outer ones reach the full 6.
  Wall({0, 1, 3.0f}, {2, 2, 0.4f});
  Watcher w = Guard("Guard", {0, 0, 0}, 0, 90, 6);
  Figure behind = Walker("Behind", {0, 0, 4.5f});
  Steps(2);

  const VisionConeRays& rays = w.cone->Rays();
  EXPECT_EQ(rays.Size, 45);
  EXPECT_FLOAT_EQ(rays.Step, 1.5f);
  ASSERT_EQ(rays.RayCount, 61);
  const eng::Mesh& mesh = *w.cone->ConeMesh();
  EXPECT_EQ(mesh.VertexCount(), 62u);
  EXPECT_EQ(mesh.TriangleCount(), 60u);
  EXPECT_EQ(mesh.Triangles()[0], 0u);
  EXPECT_EQ(mesh.Triangles()[1], 2u);
  EXPECT_EQ(mesh.Triangles()[2], 1u);
  EXPECT_EQ(w.cone->MeshRenderer()->SharedMesh(), w.cone->ConeMesh());
  for (const glm::vec3& n : mesh.Normals()) EXPECT_EQ(n, glm::vec3(0, 1, 0));

  std::vector<float> reach = Reaches(*w.cone);
  EXPECT_NEAR(reach[30], 2.8f, 0.02f);   // straight ahead, at the wall's face
  EXPECT_NEAR(reach[0], 6.0f, 1e-3f);    // 45 degrees to the right, past the wall
  EXPECT_NEAR(reach[60], 6.0f, 1e-3f);
  int cut = 0;
  for (float r : reach) cut += r < 5.9f;
  EXPECT_GT(cut, 20);
  EXPECT_LT(cut, 40);

  // It lies on the ground under the guard, a little up so it does not flicker.
  glm::vec3 at = w.cone->GetNode().Position();
  EXPECT_NEAR(at.y, 0.04f, 0.01f);
  EXPECT_NEAR(at.x, 0.0f, 1e-3f);

  // The cut is drawn only: the member behind the wall is seen, and the cone turns red.
  EXPECT_EQ(w.vision->CurrentTarget(), behind.character);
  EXPECT_TRUE(w.cone->IsAttackLook());
  EXPECT_TRUE(LooksRed(*w.cone));
  EXPECT_TRUE(w.alert->ActiveSelf());

  // Out of sight again: back to the searching look and no mark.
  behind.node->SetPosition({0, 0, -5});
  Steps(1);
  EXPECT_FALSE(w.cone->IsAttackLook());
  EXPECT_TRUE(LooksYellow(*w.cone));
  EXPECT_FALSE(w.alert->ActiveSelf());
}

TEST_F(VisionConeDrawingTest, AWallAtTheEndsOfTheRaysCutsThemAndOneJustBeyondDoesNot) {
  struct Case {
    const char* what;
    float face;   // distance of the wall's near face straight ahead
    float ahead;  // the middle ray's reach
  };
  const Case cases[] = {{"just inside the reach", 5.9f, 5.9f}, {"just beyond the reach", 6.1f, 6.0f}};
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float x = 40.0f * static_cast<float>(++row);  // each row on its own patch of ground
    eng::Node* wall = Wall({x, 1, c.face + 0.2f}, {2, 2, 0.4f});
    Watcher w = Guard("Guard" + std::to_string(row), {x, 0, 0}, 0, 90, 6);
    Steps(2);
    std::vector<float> reach = Reaches(*w.cone);
    EXPECT_NEAR(reach[30], c.ahead, 0.02f);
    EXPECT_NEAR(reach[0], 6.0f, 1e-3f);
    world.Destroy(wall);
  }
}

TEST_F(VisionConeDrawingTest, TheConeFollowsTheGuardAndRecutsOnItsRefresh) {
  eng::Node* wall = Wall({3.0f, 1, 0}, {0.4f, 2, 4});
  Watcher w = Guard("Guard", {0, 0, 0}, 90, 60, 6);  // facing +x, at the wall
  w.cone->SetRefreshRate(0.25f);
  Steps(2);
  EXPECT_GT(glm::dot(w.cone->GetNode().Forward(), glm::vec3(1, 0, 0)), 0.999f);
  EXPECT_NEAR(Reaches(*w.cone)[30], 2.8f, 0.02f);

  // The wall goes: the cone grows back at its next refresh, not before.
  world.Destroy(wall);
  Steps(3);
  EXPECT_NEAR(Reaches(*w.cone)[30], 2.8f, 0.02f);
  Steps(15);
  EXPECT_NEAR(Reaches(*w.cone)[30], 6.0f, 1e-3f);
  // Only the positions were rewritten: the fan keeps its vertices and triangles.
  EXPECT_EQ(w.cone->ConeMesh()->VertexCount(), 62u);
  EXPECT_EQ(w.cone->ConeMesh()->TriangleCount(), 60u);

  // Turning the guard turns the cone, flat on the ground.
  w.figure.node->SetRotation(Yaw(180));
  Steps(1);
  glm::vec3 forward = w.cone->GetNode().Forward();
  EXPECT_GT(glm::dot(forward, glm::vec3(0, 0, -1)), 0.999f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
}

TEST_F(VisionConeDrawingTest, AConeNarrowerThanADegreeStillBuildsAndRuns) {
  Watcher w = Guard("Guard", {0, 0, 0}, 0, 0.9f, 6);
  Steps(3);
  EXPECT_EQ(w.cone->Rays().RayCount, 1);
  EXPECT_EQ(w.cone->ConeMesh()->VertexCount(), 2u);
  EXPECT_EQ(w.cone->ConeMesh()->TriangleCount(), 0u);
}

class ObstacleVisionTest : public HazardsTest {
 protected:
  ObstacleVisionTest() {
    turret = world.CreateNode("Turret", level);
    turret->SetPosition({0, 1, 0});
    // The cone lies on the ground under the turret's body, on a node of its own.
    vision = world.CreateNode("Cone", turret)->AddComponent<ObstacleVision>();
    vision->SetCurrentObstacle(turret);
    vision->SetTarget(turret);
    vision->SetCone(90, 6);
    vision->SetDelayAfterTargeting(0.5f);
    vision->SetMaterials(eng::Material::Make({1, 0.85f, 0.2f, 0.4f}, eng::Shading::Unlit, "Search"),
                         eng::Material::Make({1, 0.2f, 0.2f, 0.45f}, eng::Shading::Unlit, "Alert"));
    _journal = vision->OnSwitchTargeting.Add([this](CharacterBase* c, bool on) {
      journal.push_back(std::string(c ? c->GetNode().Name() : "nobody") + (on ? ":on" : ":off"));
    });
  }

  eng::Node* turret = nullptr;
  ObstacleVision* vision = nullptr;

 private:
  eng::Subscription _journal;
};

TEST_F(ObstacleVisionTest, ALostTargetHoldsTheTurretStillForThePauseThenItSearchesAgain) {
  Figure member = Walker("Member", {0, 0, 4});
  Walker("Guard", {0, 0, 3}, CharacterTeam::Enemy);  // not of the watched team
  Steps(2);
  EXPECT_EQ(vision->TargetCharacter(), member.character);
  EXPECT_TRUE(vision->IsAttackLook());

  member.node->SetPosition({0, 0, -4});
  Steps(1);
  EXPECT_EQ(vision->TargetCharacter(), nullptr);
  EXPECT_TRUE(vision->IsPausedAfterTargeting());
  EXPECT_TRUE(vision->IsAttackLook());  // still red while it holds still
  Steps(20);                            // 0.4 s
  EXPECT_TRUE(vision->IsAttackLook());
  Steps(10);
  EXPECT_FALSE(vision->IsAttackLook());
  EXPECT_FALSE(vision->IsPausedAfterTargeting());
  EXPECT_EQ(journal, (std::vector<std::string>{"Member:on", "nobody:on", "nobody:off"}));

  // A target that dies is lost the same way.
  member.node->SetPosition({0, 0, 4});
  Steps(1);
  member.health->ForceKill();
  EXPECT_EQ(vision->TargetCharacter(), nullptr);
  EXPECT_EQ(journal.back(), "nobody:on");
}

TEST_F(ObstacleVisionTest, ATargetFoundDuringThePauseIsKeptWhenThePauseWouldHaveEnded) {
  Figure first = Walker("First", {0, 0, 4});
  Figure second = Walker("Second", {8, 0, 0});
  Steps(2);
  first.node->SetPosition({0, 0, -4});
  Steps(5);  // lost; the pause runs
  second.node->SetPosition({1, 0, 3});
  Steps(2);
  EXPECT_EQ(vision->TargetCharacter(), second.character);
  Steps(40);  // well past where the pause would have ended
  EXPECT_EQ(vision->TargetCharacter(), second.character);
  EXPECT_TRUE(vision->IsAttackLook());
  EXPECT_EQ(journal, (std::vector<std::string>{"First:on", "nobody:on", "Second:on"}));
}

TEST_F(ObstacleVisionTest, ADisposedVisionStopsLookingAndItsPauseNeverEnds) {
  Figure member = Walker("Member", {0, 0, 4});
  Steps(2);
  member.node->SetPosition({0, 0, -4});
  Steps(1);
  vision->Dispose();
  Steps(40);
  member.node->SetPosition({0, 0, 4});
  Steps(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"Member:on", "nobody:on"}));
}

}  // namespace
}  // namespace game::testing
