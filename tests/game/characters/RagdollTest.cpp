// The ragdoll: bones held kinematic while alive (they ride along with the moving body) and
// released at death so the joined figure falls as one body onto the ground.
#include <map>

#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {
namespace {

using RagdollTest = CharacterTest;

TEST_F(RagdollTest, BonesAreCollectedKinematicAndRideAlongWhileAlive) {
  Figure f = Make<CustomCharacter, MoveController>("Runner", {0, 0, 0}, CharacterTeam::Enemy);
  // A bone switched off at start is not part of the ragdoll.
  eng::Node* prop = world.CreateNode("Prop", f.hips);
  prop->AddComponent<eng::RigidBody>();
  prop->SetActive(false);
  f.character->Initialize();
  EXPECT_EQ(f.ragdoll->Rigidbodies().size(), f.bones.size());
  for (auto& body : f.ragdoll->Rigidbodies()) EXPECT_TRUE(body->IsKinematic());

  eng::Node* goal = world.CreateNode("Goal", level);
  goal->SetPosition({0, 0, 10});
  auto target = std::make_shared<MoveTargetInfo>();
  target->Target = goal;
  f.mover->SetTarget(target);
  float headAbove = f.Bone("Head")->Position().y - f.node->Position().y;
  Steps(50);
  // The figure kept its shape around the body that moved it (give or take its animation).
  EXPECT_GT(f.node->Position().z, 2.0f);
  EXPECT_NEAR(f.hips->Position().z, f.node->Position().z, 1e-3f);
  EXPECT_NEAR(f.Bone("Head")->Position().y - f.node->Position().y, headAbove, 0.02f);
}

TEST_F(RagdollTest, AKilledBodyFallsAsOneAndComesToRestOnTheGround) {
  Figure f = Make("Victim", {0, 0, 0}, CharacterTeam::Player);
  f.character->Initialize();
  Steps(5);
  // Where each bone sits on its parent bone: the joints must keep these.
  std::map<eng::Node*, glm::vec3> onParent;
  for (eng::Node* bone : f.bones)
    if (bone != f.hips) onParent[bone] = bone->Parent()->InverseTransformPoint(bone->Position());
  glm::vec3 bodyAt = f.node->Position();

  DamageInfo push{10.0f, 0.3f, {0, 0, 1}};
  push.DamagedRigidbody = f.character->RootRigidbody();
  f.health->TryDamage(push);
  Steps(150);  // three seconds

  // The main body stayed where it died; the figure fell forward and lies on the ground.
  EXPECT_NEAR(glm::distance(f.node->Position(), bodyAt), 0.0f, 1e-3f);
  EXPECT_LT(f.hips->Position().y, 0.3f);
  EXPECT_LT(f.Bone("Head")->Position().y, 0.45f);
  for (eng::Node* bone : f.bones) {
    SCOPED_TRACE(bone->Name());
    EXPECT_GT(bone->Position().y, -0.05f);  // not through the ground
    EXPECT_LT(glm::distance(bone->Position(), f.hips->Position()), 1.0f);
    EXPECT_LT(glm::length(bone->GetComponent<eng::RigidBody>()->Velocity()), 0.2f);  // at rest
    if (bone != f.hips) {
      glm::vec3 now = bone->Parent()->InverseTransformPoint(bone->Position());
      EXPECT_LT(glm::distance(now, onParent[bone]), 0.03f);  // still joined where it was
    }
  }
}

}  // namespace
}  // namespace game::testing
