// The shipped guard template: it loads cleanly with its vision, drawn cone, alert mark and
// patrol, shows a translucent yellow cone that turns red with the mark when a crowd member
// comes into view, and walks a route given to it as points.
#include <glm/geometric.hpp>

#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "game/hazards/CustomPatrol.h"
#include "tests/game/hazards/HazardsTestWorld.h"

namespace game::testing {
namespace {

class GuardTemplateTest : public HazardsTest {
 protected:
  GuardTemplateTest() {
    eng::PhysicsLayers::Project() = eng::PhysicsLayers();
    EXPECT_TRUE(eng::PhysicsSettings::LoadProject());
  }
  EnemyCharacter* PlaceGuard(glm::vec3 at) {
    eng::LogCapture log;
    auto templ = eng::Resources::Load<eng::Template>("Characters/Guard.prefab");
    EXPECT_TRUE(templ);
    if (!templ) return nullptr;
    eng::Node* node = eng::Clone(*templ, level, at, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    return node ? node->GetComponent<EnemyCharacter>() : nullptr;
  }
};

TEST_F(GuardTemplateTest, TheGuardsConeTurnsFromYellowToRedAndItsMarkShowsWhenItSeesAMember) {
  EnemyCharacter* guard = PlaceGuard({0, 0, 0});
  ASSERT_TRUE(guard);
  CharacterVision* vision = guard->GetCharacterVision();
  CustomEnemyVisionController* controller = guard->GetCustomEnemyVisionController();
  ASSERT_TRUE(vision && controller && controller->GetCustomEnemyVision() && controller->AlertObject());
  EXPECT_EQ(controller->GetCharacterVision(), vision);
  EXPECT_GT(vision->DistanceToAttack(), 2.0f);
  levelBase->AddCharacter(*guard);
  CustomEnemyVision* cone = controller->GetCustomEnemyVision();
  Steps(2);

  ASSERT_TRUE(cone->ConeMesh());
  EXPECT_GT(cone->ConeMesh()->TriangleCount(), 10u);
  auto search = cone->MeshRenderer()->SharedMaterial();
  ASSERT_TRUE(search);
  EXPECT_TRUE(search->IsTransparent());
  EXPECT_GT(search->Color().r, 0.9f);
  EXPECT_GT(search->Color().g, 0.7f);  // yellow
  EXPECT_LT(search->Color().a, 0.6f);
  EXPECT_FALSE(controller->AlertObject()->ActiveSelf());

  Figure member = Walker("Member", {0.5f, 0, 3});
  Steps(2);
  EXPECT_EQ(vision->CurrentTarget(), member.character);
  auto alert = cone->MeshRenderer()->SharedMaterial();
  ASSERT_TRUE(alert);
  EXPECT_GT(alert->Color().r, 0.9f);
  EXPECT_LT(alert->Color().g, 0.4f);  // red
  EXPECT_TRUE(alert->IsTransparent());
  EXPECT_TRUE(controller->AlertObject()->ActiveInHierarchy());
}

TEST_F(GuardTemplateTest, APlacedGuardWalksTheRouteItIsGivenAsPoints) {
  EnemyCharacter* guard = PlaceGuard({0, 0, 0});
  ASSERT_TRUE(guard);
  CustomPatrol* patrol = guard->GetCustomPatrol();
  ASSERT_TRUE(patrol);
  EXPECT_EQ(patrol->Type(), CustomEnemyPatrolType::None);  // placed guards stand unless a level says so
  patrol->SetType(CustomEnemyPatrolType::Rewind);
  patrol->SetPatrolPoints({{0, 0, 0}, {0, 0, 4}}, 0.3f);
  levelBase->AddCharacter(*guard);
  ASSERT_TRUE(world.StepUntil([&] { return guard->MainTransform()->Position().z > 3.5f; }, 300, Step));
  ASSERT_TRUE(world.StepUntil([&] { return guard->MainTransform()->Position().z < 0.5f; }, 300, Step));
  // The cone turned with it, and lies flat ahead of its facing.
  eng::Node& cone = guard->GetCustomEnemyVisionController()->GetCustomEnemyVision()->GetNode();
  EXPECT_GT(glm::dot(cone.Forward(), guard->MainTransform()->Forward()), 0.99f);
}

}  // namespace
}  // namespace game::testing
