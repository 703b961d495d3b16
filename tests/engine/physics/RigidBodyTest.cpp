/*
 * Steps small scenes and checks how bodies move and which body owns which collider. Each test sets
 * up nodes and components, changes them between steps, then reads poses and velocities back from
 * the nodes and bodies. A step lasts 0.02 seconds, so expected travel is steps * Step * speed. The
 * later tests change the scene while it runs, by deactivating, reparenting, destroying or
 * disabling parts, and use rays to check that the physics shapes agree with the nodes.
 */
#include "PhysicsFixture.h"

#include "engine/platform/Log.h"

using namespace physics_test;

namespace {

struct RestCase {
  const char* name;
  eng::ColliderKind kind;
  float restHeight;  // of the node, with the ground's top at 0
};

// PhysicsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RestOnGround : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

}  // namespace

TEST_P(RestOnGround, ComesToRestAtItsHeight) {
  const RestCase& c = GetParam();
  Ground();
  eng::Node* n = world.CreateNode("Dropped");
  n->SetPosition({0, 3, 0});
  switch (c.kind) {
    case eng::ColliderKind::Sphere: n->AddComponent<eng::SphereCollider>()->SetRadius(0.5f); break;
    case eng::ColliderKind::Box: n->AddComponent<eng::BoxCollider>()->SetSize({1, 1, 1}); break;
    // Stands for the capsule row. With height 2 and centre at y = 1 the lowest point is the node's
    // origin, so it rests at 0 where the others rest at 0.5.
    default: {
      auto* capsule = n->AddComponent<eng::CapsuleCollider>();
      capsule->SetRadius(0.3f);
      capsule->SetHeight(2.0f);
      capsule->SetCenter({0, 1, 0});  // origin at the feet, as characters have it
      break;
    }
  }
  auto* body = n->AddComponent<eng::RigidBody>();
  // Without this the capsule could tip over, and its node would no longer rest at the expected
  // height.
  body->SetFreezeRotation({true, false, true});
  // Three seconds: time to fall from y = 3 and settle.
  Steps(150);
  EXPECT_NEAR(n->Position().y, c.restHeight, 0.03f);
  EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 0.05f);
}

// The last argument builds the test names from the rows, so row names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, RestOnGround,
                         ::testing::Values(RestCase{"Sphere", eng::ColliderKind::Sphere, 0.5f},
                                           RestCase{"Box", eng::ColliderKind::Box, 0.5f},
                                           RestCase{"CapsuleFeetAtOrigin", eng::ColliderKind::Capsule, 0.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, VelocitySetEveryStepMovesAtThatSpeed) {
  struct Case {
    const char* name;
    bool onGround;
  };
  for (Case c : {Case{"floating", false}, Case{"on the ground", true}}) {
    SCOPED_TRACE(c.name);
    // Each case gets a world of its own, so the first walker cannot disturb the second. The
    // fixture prepared only its own world, hence the fixed step is set again here.
    eng::TestWorld scene;
    scene.GetClock().fixedStep = Step;
    if (c.onGround) {
      eng::Node* g = scene.CreateNode("Ground");
      g->SetPosition({0, -0.5f, 0});
      g->AddComponent<eng::BoxCollider>()->SetSize({100, 1, 100});
    }
    eng::Node* n = scene.CreateNode("Walker");
    n->SetPosition({0, c.onGround ? 0.0f : 5.0f, 0});
    auto* capsule = n->AddComponent<eng::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetCenter({0, 1, 0});
    capsule->SetFriction(0.0f);  // characters slide; friction would eat the set speed
    auto* body = n->AddComponent<eng::RigidBody>();
    // The floating walker has nothing beneath it, so gravity must be off for its height to hold.
    body->SetUseGravity(c.onGround);
    body->SetFreezeRotation({true, true, true});
    // Writes the whole velocity before each step, y = 0 included, so falling speed cannot build up
    // over several steps.
    n->AddComponent<DriveVelocity>(glm::vec3(3, 0, 1));
    scene.Step(10, Step);  // settle on the ground
    glm::vec3 start = n->Position();
    scene.Step(50, Step);  // one second
    glm::vec3 moved = n->Position() - start;
    EXPECT_NEAR(moved.x, 3.0f, 0.01f);
    EXPECT_NEAR(moved.z, 1.0f, 0.01f);
    EXPECT_NEAR(moved.y, 0.0f, 0.01f);
  }
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsNodeAndReportsItsVelocity) {
  eng::Node* n = Sphere("Platform", {0, 0, 0});
  auto* body = n->GetComponent<eng::RigidBody>();
  body->SetKinematic(true);
  Steps(2);
  for (int i = 0; i < 10; ++i) {
    n->Translate({0.1f, 0, 0});
    // One step per move matters: the reported velocity is the node's move over the step time, 0.1
    // / 0.02 = 5.
    Steps(1);
  }
  EXPECT_NEAR(n->Position().x, 1.0f, 1e-5f);  // gravity did nothing to it
  EXPECT_NEAR(n->Position().y, 0.0f, 1e-5f);
  EXPECT_NEAR(body->Velocity().x, 0.1f / Step, 0.05f);
  // Aimed at the node's new place, to show that the collision shape came along and not just the
  // node.
  auto hit = physics->Raycast({1, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, n->GetComponent<eng::SphereCollider>());
}

TEST_F(PhysicsTest, MovingADynamicBodysNodeTeleportsItAndKeepsItsVelocity) {
  eng::Node* n = Sphere("Ball", {0, 10, 0});
  auto* body = n->GetComponent<eng::RigidBody>();
  body->SetUseGravity(false);
  body->SetVelocity({1, 0, 0});
  Steps(5);
  n->SetPosition({50, 10, 0});
  Steps(1);
  // The step after the teleport still moves the ball by its kept velocity: 50 + 1 * 0.02.
  EXPECT_NEAR(n->Position().x, 50.0f + Step, 1e-4f);
  EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, ImpulseAndForceChangeVelocityByMass) {
  eng::Node* n = Sphere("Ball", {0, 10, 0});
  auto* body = n->GetComponent<eng::RigidBody>();
  body->SetUseGravity(false);
  body->SetMass(2.0f);
  body->AddImpulse({4, 0, 0});  // before the body is in the world: kept and applied
  Steps(1);
  // Impulse over mass: 4 / 2 = 2.
  EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-5f);
  body->AddForce({0, 0, 100});  // 100 N on 2 kg for one step
  Steps(1);
  // 100 / 2 = 50 m/s² over 0.02 seconds gives 1 m/s.
  EXPECT_NEAR(body->Velocity().z, 50.0f * Step, 1e-4f);
}

TEST_F(PhysicsTest, BadBodySettingsAreRefusedWithAMessage) {
  eng::LogCapture capture;
  auto* body = Sphere("Ball", {0, 0, 0})->GetComponent<eng::RigidBody>();
  body->SetMass(0.0f);
  body->SetMass(-3.0f);
  // Both refused values leave the mass the body started with.
  EXPECT_EQ(body->Mass(), 1.0f);
  EXPECT_EQ(capture.Count(eng::LogLevel::Error), 2);
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "'Ball'"));
}

TEST_F(PhysicsTest, DeactivatedNodeLeavesTheWorldAndComesBack) {
  Ground();
  eng::Node* box = Volume("Crate", {0, 2, 0}, {1, 1, 1});
  // Volume makes a trigger, which Raycast skips by default, so the box is made solid. It has no
  // RigidBody and therefore stays at y = 2.
  box->GetComponent<eng::BoxCollider>()->SetTrigger(false);
  Steps(1);
  // Casts afresh on each call, so every check sees the world as it is at that moment.
  auto down = [&] { return physics->Raycast({0, 5, 0}, {0, -1, 0}, 10); };
  ASSERT_TRUE(down());
  EXPECT_EQ(down()->node, box);
  box->SetActive(false);
  EXPECT_EQ(down()->node->Name(), "Ground");  // gone at once, before any step
  box->SetActive(true);
  EXPECT_EQ(down()->node, box);
}

TEST_F(PhysicsTest, ReparentedColliderJoinsTheNewBody) {
  eng::Node* body = Sphere("Body", {0, 10, 0});
  body->GetComponent<eng::RigidBody>()->SetUseGravity(false);
  eng::Node* part = world.CreateNode("Part");
  part->SetPosition({3, 10, 0});
  auto* box = part->AddComponent<eng::BoxCollider>();
  Steps(1);
  EXPECT_EQ(box->AttachedBody(), nullptr);
  // Reparenting keeps the world position: the part stays at x = 3, where the ray below looks for
  // it.
  part->SetParent(body);
  body->GetComponent<eng::RigidBody>()->SetVelocity({0, 0, 5});
  Steps(10);
  EXPECT_EQ(box->AttachedBody(), body->GetComponent<eng::RigidBody>());
  // The part has no velocity of its own; it travels 10 * 0.02 * 5 = 1 because it now belongs to
  // the moving body.
  EXPECT_NEAR(part->Position().z, 10 * Step * 5.0f, 1e-3f);
  auto hit = physics->Raycast({3, 20, part->Position().z}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, box);
  EXPECT_EQ(hit->body, body->GetComponent<eng::RigidBody>());
}

// Removing a body lets go of exactly the colliders it owns at that moment: one that moved on
// to another body stays there, and one still under it is left standing on its own.
TEST_F(PhysicsTest, RemovingABodyFreesOnlyTheCollidersItStillOwns) {
  eng::Node* first = Sphere("First", {0, 10, 0});
  eng::Node* second = Sphere("Second", {5, 10, 0});
  for (eng::Node* n : {first, second}) n->GetComponent<eng::RigidBody>()->SetUseGravity(false);
  eng::Node* moved = world.CreateNode("Moved", first);
  moved->SetPosition({0, 10, 2});
  auto* movedBox = moved->AddComponent<eng::BoxCollider>();
  eng::Node* left = world.CreateNode("Left", first);
  left->SetPosition({0, 10, -2});
  auto* leftBox = left->AddComponent<eng::BoxCollider>();
  Steps(1);
  ASSERT_EQ(movedBox->AttachedBody(), first->GetComponent<eng::RigidBody>());
  // The box changes owner before the first body is destroyed, and the step between lets physics
  // take in the move. Destroying the first body must then not detach a box it no longer owns.
  moved->SetParent(second);
  Steps(1);
  // Destroys only the component. The node "First" remains, and "Left" stays its child, now without
  // a body above it.
  world.Destroy(first->GetComponent<eng::RigidBody>());
  Steps(1);
  EXPECT_EQ(movedBox->AttachedBody(), second->GetComponent<eng::RigidBody>());
  EXPECT_EQ(leftBox->AttachedBody(), nullptr);
  second->GetComponent<eng::RigidBody>()->SetVelocity({0, 0, 5});
  Steps(10);
  EXPECT_NEAR(moved->Position().z, 2 + 10 * Step * 5.0f, 1e-3f);  // rides on the second body
  EXPECT_NEAR(left->Position().z, -2, 1e-6f);
  // Checks the physics side too: each box must be hit where its node is, the moved one at z = 3
  // and the left one still at -2.
  for (auto [collider, z] : {std::pair{movedBox, moved->Position().z}, std::pair{leftBox, -2.0f}}) {
    auto hit = physics->Raycast({0, 20, z}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, collider);
  }
}

TEST_F(PhysicsTest, NestedDynamicBodiesWriteParentsFirst) {
  // A child body under a parent body: both fall freely, each keeps its own world motion.
  eng::Node* parent = Sphere("Parent", {0, 10, 0});
  eng::Node* child = Sphere("Child", {3, 10, 0});
  child->SetParent(parent);
  child->GetComponent<eng::RigidBody>()->SetUseGravity(false);
  // In half a second the parent drops by more than 1. The child's node hangs under it, so its
  // local position must be worked out against the parent's new pose, or it would be dragged down
  // as well.
  Steps(25);
  EXPECT_LT(parent->Position().y, 9.0f);
  EXPECT_NEAR(child->Position().y, 10.0f, 1e-3f);
  EXPECT_NEAR(child->Position().x, 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, BodyWithoutSleepKeepsRespondingWhenDrivenAfterRest) {
  Ground();
  eng::Node* n = Sphere("Ball", {0, 0.5f, 0});
  Steps(200);  // long at rest
  auto* body = n->GetComponent<eng::RigidBody>();
  // After four seconds at rest the body must still be awake, so that a velocity set later takes
  // effect in the very next step.
  EXPECT_FALSE(body->IsSleeping());
  body->SetVelocity({0, 5, 0});
  Steps(1);
  // One step at 5 m/s lifts the ball from 0.5 to nearly 0.6; 0.55 leaves room for gravity and
  // contact settling.
  EXPECT_GT(n->Position().y, 0.55f);
}

TEST_F(PhysicsTest, VelocityWrittenWhileTheBodyIsBeingRebuiltIsKept) {
  eng::Node* n = Sphere("Ball", {0, 10, 0});
  auto* extra = n->AddComponent<eng::BoxCollider>();
  auto* body = n->GetComponent<eng::RigidBody>();
  body->SetUseGravity(false);
  Steps(1);
  extra->SetEnabled(false);  // the body's shape changes: it is rebuilt before the next step
  body->SetVelocity({0, 0, 2});
  // Reads back at once, before the step that rebuilds the body; the travel check below shows that
  // the value also survives the rebuild.
  EXPECT_EQ(body->Velocity(), glm::vec3(0, 0, 2));
  Steps(10);
  EXPECT_NEAR(n->Position().z, 10 * Step * 2.0f, 1e-4f);
}
