// The ragdoll: bones held kinematic and out of the physics world while alive (they ride along
// with the moving body, and a point names its body part from their pose), released at death
// so the joined figure falls as one body onto the ground from the next step.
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

TEST_F(RagdollTest, WhileAliveTheBonesAreOutOfTheWorldAndAPointNamesItsBodyPart) {
  Figure f = Make("Target", {0, 0, 0}, CharacterTeam::Enemy);
  f.character->Initialize();
  Steps(2);
  EXPECT_EQ(physics->Stats().parkedBodies, f.bones.size());
  uint32_t ragdoll = 1u << game::GameLayers::Ragdoll, character = 1u << game::GameLayers::Character;
  EXPECT_FALSE(physics->Raycast({0, 1.1f, -3}, {0, 0, 1}, 10.0f, ragdoll));
  auto body = physics->Raycast({0, 1.1f, -3}, {0, 0, 1}, 10.0f, character);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->node, f.node);  // what a weapon or bullet finds: the capsule

  struct Case {
    glm::vec3 point;
    const char* part;
  };
  const Case cases[] = {
      {{0, 1.15f, 0.4f}, "Head"},       {{-0.5f, 0.55f, 0}, "LowerArm_L"}, {{0.5f, 0.55f, 0}, "LowerArm_R"},
      {{0, 0.48f, 0.25f}, "Hips"},      {{0.2f, 0.1f, 0.2f}, "LowerLeg_R"}, {{0, 0.8f, -0.4f}, "Spine"},
  };
  auto partAt = [&](glm::vec3 p) {
    eng::RigidBody* bone = f.ragdoll->NearestBone(p);
    return bone ? bone->GetNode().Name() : std::string("(none)");
  };
  for (const Case& c : cases) EXPECT_EQ(partAt(c.point), c.part) << c.point.x << " " << c.point.y << " " << c.point.z;
  // From the pose the bones have now, wherever the body went.
  f.node->SetPosition({3, 0, 0});
  EXPECT_EQ(partAt({3, 1.15f, 0.4f}), "Head");
}

TEST_F(RagdollTest, ADeadlyHitOnABodyPartDropsTheJoinedRagdollFromTheNextStepAndThrowsThatPart) {
  Figure f = Make("Victim", {0, 0, 0}, CharacterTeam::Player);
  f.character->Initialize();
  Steps(2);
  std::map<eng::Node*, glm::vec3> onParent;
  for (eng::Node* bone : f.bones)
    if (bone != f.hips) onParent[bone] = bone->Parent()->InverseTransformPoint(bone->Position());

  // The hit a weapon finds on the capsule, named by its nearest part.
  glm::vec3 at{0, 1.15f, -0.3f};
  eng::RigidBody* head = f.ragdoll->NearestBone(at);
  ASSERT_TRUE(head);
  ASSERT_EQ(head->GetNode().Name(), "Head");
  DamageInfo blow{100.0f, 0.01f, {0, 0, 1}};
  blow.DamagedRigidbody = head;
  blow.DamagePoint = at;
  ASSERT_TRUE(f.health->TryDamage(blow));
  Steps(1);

  EXPECT_EQ(physics->Stats().parkedBodies, 0u);
  for (eng::Node* bone : f.bones) {
    SCOPED_TRACE(bone->Name());
    auto* body = bone->GetComponent<eng::RigidBody>();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->IsSimulated());
    if (bone != f.hips) {
      glm::vec3 now = bone->Parent()->InverseTransformPoint(bone->Position());
      EXPECT_LT(glm::distance(now, onParent[bone]), 0.03f);  // joined where it was
    }
  }
  // The struck head leads, the rest is pulled after it.
  float headSpeed = head->Velocity().z;
  EXPECT_GT(headSpeed, 0.5f);
  EXPECT_GT(headSpeed, f.hips->GetComponent<eng::RigidBody>()->Velocity().z);
  EXPECT_GT(f.Bone("Head")->Position().z, 0.0f);
}

TEST_F(RagdollTest, ARunnerThatDiesFallsOnWithItsSpeed) {
  Figure f = Make<CustomCharacter, MoveController>("Runner", {0, 0, 0}, CharacterTeam::Enemy);
  f.character->Initialize();
  eng::Node* goal = world.CreateNode("Goal", level);
  goal->SetPosition({0, 0, 30});
  auto target = std::make_shared<MoveTargetInfo>();
  target->Target = goal;
  f.mover->SetTarget(target);
  Steps(30);
  float speed = f.mainBody->Velocity().z;
  ASSERT_GT(speed, 1.0f);
  f.health->ForceKill();
  Steps(1);
  // The bones were out of the world, so only the body knew the speed: they carry it on.
  EXPECT_GT(f.hips->GetComponent<eng::RigidBody>()->Velocity().z, 0.7f * speed);
}

TEST_F(RagdollTest, BonesAskedForWhileAliveAreInTheWorldAndStillFollowTheAnimation) {
  Figure f = Make("Watched", {0, 0, 0}, CharacterTeam::None);
  f.character->Initialize();
  uint32_t ragdoll = 1u << game::GameLayers::Ragdoll;
  f.ragdoll->SetBonesWanted(true);
  Steps(1);
  EXPECT_EQ(physics->Stats().parkedBodies, 0u);
  auto hit = physics->Raycast({0, 1.1f, -3}, {0, 0, 1}, 10.0f, ragdoll);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node->Name(), "Head");
  for (eng::Node* bone : f.bones) EXPECT_TRUE(bone->GetComponent<eng::RigidBody>()->IsKinematic()) << bone->Name();
  f.ragdoll->SetBonesWanted(false);
  Steps(1);
  EXPECT_EQ(physics->Stats().parkedBodies, f.bones.size());
  EXPECT_FALSE(physics->Raycast({0, 1.1f, -3}, {0, 0, 1}, 10.0f, ragdoll));
}

}  // namespace
}  // namespace game::testing
