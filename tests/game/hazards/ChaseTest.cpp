// Seeing drives fighting on the shipped templates: a patrolling guard that sees a crowd member
// leaves its route, runs to it, fights it and walks its route again after; a wall that hides
// the member keeps the guard on its route; crowd members find a guard in their own cones and
// fight it.
#include <glm/gtc/quaternion.hpp>

#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/characters/AutoDamageController.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/MoveController.h"
#include "game/hazards/CharacterVision.h"
#include "game/hazards/CustomPatrol.h"
#include "game/levels/LevelBase.h"
#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {
namespace {

class ChaseTest : public CharacterTest {
 protected:
  ChaseTest() {
    eng::PhysicsLayers::Project() = eng::PhysicsLayers();
    EXPECT_TRUE(eng::PhysicsSettings::LoadProject());
    levelBase = level->AddComponent<LevelBase>();
  }

  CustomCharacter* Place(const std::string& path, glm::vec3 at, float yaw) {
    auto templ = eng::Resources::Load<eng::Template>(path);
    EXPECT_TRUE(templ) << path;
    if (!templ) return nullptr;
    eng::Node* node = eng::Clone(*templ, level, at, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    return node ? node->GetComponent<CustomCharacter>() : nullptr;
  }
  CustomCharacter* Member(glm::vec3 at, float yaw = 0.0f) {
    CustomCharacter* c = Place("Characters/Character.prefab", at, yaw);
    if (c) c->SetStartCharacterTeam(CharacterTeam::Player);
    return c;
  }
  // A guard walking there and back between where it stands and 4 m ahead of it.
  CustomCharacter* PatrollingGuard(glm::vec3 at, float yaw) {
    CustomCharacter* g = Place("Characters/Guard.prefab", at, yaw);
    if (!g || !g->GetCustomPatrol()) return g;
    g->GetCustomPatrol()->SetType(CustomEnemyPatrolType::Rewind);
    g->GetCustomPatrol()->SetWaitDelay(0.5f);
    g->GetCustomPatrol()->SetPatrolPoints({{0, 0, 0}, {0, 0, 4}}, 0.3f);
    return g;
  }
  eng::Node* Wall(glm::vec3 at, glm::vec3 size) {
    eng::Node* wall = world.CreateNode("Wall", level);
    wall->SetPosition(at);
    wall->AddComponent<eng::BoxCollider>()->SetSize(size);
    return wall;
  }
  void Start() { levelBase->Initialize(); }

  LevelBase* levelBase = nullptr;
};

TEST_F(ChaseTest, AGuardThatSeesAMemberRunsToItFightsAndWalksItsRouteAgain) {
  CustomCharacter* guard = PatrollingGuard({0, 0, 0}, 90.0f);  // its route runs along +x
  CustomCharacter* member = Member({30, 0, 30});
  ASSERT_TRUE(guard && member);
  member->GetHealthComponent()->SetStartHealth(3.0f);  // one blow
  Start();
  member->GetAutoDamageController()->SetDistanceToAttack(0.0f);  // it neither sees nor fights back
  CustomPatrol* patrol = guard->GetCustomPatrol();
  MoveController* mover = guard->GetMoveController();
  Steps(60);
  ASSERT_TRUE(mover->Target());
  ASSERT_EQ(mover->Target(), patrol->CurrentTarget());  // walking its route
  int waypointBefore = patrol->CurrentPathIndex();

  // The member steps into the cone, off the route.
  glm::vec3 guardAt = guard->MainTransform()->Position();
  member->GetNode().SetPosition(guardAt + guard->MainTransform()->Forward() * 3.0f + glm::vec3(0, 0, 1.5f));
  Steps(3);
  EXPECT_EQ(guard->GetCharacterVision()->CurrentTarget(), member);
  EXPECT_EQ(guard->GetAutoDamageController()->TargetCharacter(), member);
  EXPECT_EQ(mover->Target(), member->GetMoveTargetInfo());
  EXPECT_FALSE(patrol->Enabled());

  for (int i = 0; i < 300 && member->IsAlive(); ++i) Steps(1);
  ASSERT_FALSE(member->IsAlive()) << "the guard never reached the member";
  // The guard left its route to get there.
  EXPECT_GT(guard->MainTransform()->Position().z, 0.5f);

  Steps(2);
  EXPECT_EQ(guard->GetAutoDamageController()->TargetCharacter(), nullptr);
  EXPECT_TRUE(patrol->Enabled());
  ASSERT_TRUE(mover->Target());
  EXPECT_EQ(mover->Target(), patrol->CurrentTarget());
  EXPECT_EQ(patrol->CurrentPathIndex(), waypointBefore);  // the waypoint it had
  // And it walks back onto its route and on along it.
  for (int i = 0; i < 500 && patrol->CurrentPathIndex() == waypointBefore; ++i) Steps(1);
  EXPECT_NE(patrol->CurrentPathIndex(), waypointBefore);
  EXPECT_NEAR(guard->MainTransform()->Position().z, 0.0f, 0.5f);
}

TEST_F(ChaseTest, AMemberBehindAWallIsNeitherSeenNorChased) {
  CustomCharacter* guard = Place("Characters/Guard.prefab", {0, 0, 0}, 0.0f);
  CustomCharacter* member = Member({0, 0, 3.5f}, 180.0f);
  ASSERT_TRUE(guard && member);
  Wall({0, 1, 1.8f}, {4, 2, 0.4f});
  Start();
  member->GetAutoDamageController()->SetDistanceToAttack(0.0f);
  Steps(100);
  EXPECT_EQ(guard->GetAutoDamageController()->TargetCharacter(), nullptr);
  EXPECT_EQ(guard->GetMoveController()->Target(), nullptr);
  EXPECT_NEAR(guard->MainTransform()->Position().z, 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(member->GetHealthComponent()->CurrentHealth(), 10.0f);
}

TEST_F(ChaseTest, MembersFightAGuardInTheirConesUntilItFalls) {
  // The guard looks away: only the members' own cones find it.
  CustomCharacter* guard = Place("Characters/Guard.prefab", {0, 0, 0.9f}, 0.0f);
  CustomCharacter* left = Member({-0.35f, 0, 0});
  CustomCharacter* right = Member({0.35f, 0, 0});
  CustomCharacter* behind = Member({0, 0, -6});  // too far to see it
  ASSERT_TRUE(guard && left && right && behind);
  Start();
  Steps(3);
  for (CustomCharacter* m : {left, right}) {
    EXPECT_EQ(m->GetCharacterVision()->CurrentTarget(), guard);
    EXPECT_EQ(m->GetAutoDamageController()->TargetCharacter(), guard);
  }
  EXPECT_EQ(behind->GetAutoDamageController()->TargetCharacter(), nullptr);
  for (int i = 0; i < 400 && guard->IsAlive(); ++i) Steps(1);
  EXPECT_FALSE(guard->IsAlive());
  for (CustomCharacter* m : {left, right}) {
    EXPECT_EQ(m->GetAutoDamageController()->TargetCharacter(), nullptr);
    EXPECT_EQ(m->GetCharacterVision()->CurrentTarget(), nullptr);
    EXPECT_TRUE(m->IsAlive());
  }
}

}  // namespace
}  // namespace game::testing
