// Bodies taken out of the simulation: registered but absent from Bullet's world (no contacts,
// no queries, nothing per step), back at their node's pose when switched on; the distance
// from a point to a collider's shape, which answers without the world; and contact pools
// that grow past Bullet's own.
#include "PhysicsFixture.h"

#include "engine/physics/FixedJoint.h"

using namespace physics_test;

TEST_F(PhysicsTest, ABodyOutOfTheSimulationIsNotInTheWorldAndReturnsWhereItsNodeIs) {
  Ground();
  eng::Node* ball = Sphere("Ball", {0, 2, 0}, 0.25f);
  ball->AddComponent<ContactLog>(&log, "ball");
  auto* body = ball->GetComponent<eng::RigidBody>();
  body->SetSimulated(false);
  Volume("Zone", {4, 2, 0}, {1, 1, 1})->AddComponent<ContactLog>(&log, "zone");
  Steps(20);
  EXPECT_EQ(physics->Stats().parkedBodies, 1u);
  EXPECT_NEAR(ball->Position().y, 2.0f, 1e-6f);  // no gravity out of the world
  EXPECT_FALSE(physics->Raycast({-3, 2, 0}, {1, 0, 0}, 10.0f));
  std::vector<eng::Collider*> touching;
  physics->OverlapSphere({0, 2, 0}, 0.5f, touching);
  EXPECT_TRUE(touching.empty());

  // Moved while out, it comes back there: into the zone (a begin) and then it falls.
  ball->SetPosition({4, 2, 0});
  body->SetSimulated(true);
  Steps(1);
  EXPECT_EQ(physics->Stats().parkedBodies, 0u);
  EXPECT_EQ(CountOf(log, "zone:begin:Ball"), 1);
  auto hit = physics->Raycast({1, 1.9f, 0}, {1, 0, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node, ball);
  Steps(60);
  EXPECT_NEAR(ball->Position().y, 0.25f, 0.02f);
  EXPECT_EQ(CountOf(log, "ball:hit:Ground"), 1);

  // Out again: its contacts end, it stays put.
  body->SetSimulated(false);
  Steps(1);
  EXPECT_EQ(CountOf(log, "ball:unhit:Ground"), 1);
  body->AddImpulse({0, 5, 0});
  Steps(10);
  EXPECT_NEAR(ball->Position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsTest, AKinematicBodyOutOfTheSimulationStaysInWhileItHoldsADynamicOne) {
  // A hand of a living character (out of the simulation) holding a loose object.
  eng::Node* hand = Sphere("Hand", {0, 1, 0}, 0.05f);
  auto* handBody = hand->GetComponent<eng::RigidBody>();
  handBody->SetKinematic(true);
  handBody->SetSimulated(false);
  eng::Node* bat = Sphere("Bat", {0, 0.8f, 0}, 0.1f);
  Steps(1);
  EXPECT_EQ(physics->Stats().parkedBodies, 1u);
  auto* joint = hand->AddComponent<eng::FixedJoint>();
  joint->SetConnectedBody(bat->GetComponent<eng::RigidBody>());
  Steps(25);
  EXPECT_EQ(physics->Stats().parkedBodies, 0u);
  EXPECT_NEAR(bat->Position().y, 0.8f, 0.01f);  // held up by the hand, not falling
  hand->SetPosition({1, 1, 0});
  Steps(20);
  EXPECT_NEAR(bat->Position().x, 1.0f, 0.05f);  // and carried along

  // Let go: the hand leaves the world again and the bat falls.
  joint->SetBreakForce(0.0f);
  Steps(2);
  EXPECT_EQ(physics->Stats().parkedBodies, 1u);
  Steps(10);
  EXPECT_LT(bat->Position().y, 0.7f);
}

TEST_F(PhysicsTest, AVolumeRidingOnABodyOutOfTheSimulationWaitsForIt) {
  eng::Node* carrier = Sphere("Carrier", {0, 1, 0}, 0.1f);
  auto* body = carrier->GetComponent<eng::RigidBody>();
  body->SetKinematic(true);
  body->SetSimulated(false);
  eng::Node* sensor = world.CreateNode("Sensor", carrier);
  auto* volume = sensor->AddComponent<eng::SphereCollider>();
  volume->SetRadius(0.5f);
  volume->SetTrigger(true);
  sensor->AddComponent<ContactLog>(&log, "sensor");
  eng::Node* post = world.CreateNode("Post");
  post->SetPosition({0, 1, 0.4f});
  post->AddComponent<eng::BoxCollider>()->SetSize({0.2f, 2, 0.2f});
  Steps(5);
  EXPECT_TRUE(log.empty());
  body->SetSimulated(true);
  Steps(1);
  EXPECT_EQ(log, std::vector<std::string>{"sensor:begin:Post"});
  body->SetSimulated(false);
  Steps(1);
  EXPECT_EQ(CountOf(log, "sensor:end:Post"), 1);
}

TEST_F(PhysicsTest, DistanceToAColliderIsMeasuredToItsScaledPosedShape) {
  eng::Node* box = world.CreateNode("Box");
  box->SetPosition({10, 0, 0});
  box->SetEulerAngles({0, 90, 0});
  box->SetLocalScale({2, 1, 1});  // 2 wide along its own x, which now points along world -z
  box->AddComponent<eng::BoxCollider>()->SetSize({1, 1, 1});
  eng::Node* ball = Sphere("Ball", {0, 5, 0}, 0.5f, false);
  eng::Node* pill = world.CreateNode("Pill");
  pill->SetPosition({0, 0, 10});
  auto* capsule = pill->AddComponent<eng::CapsuleCollider>();
  capsule->SetRadius(0.5f);
  capsule->SetHeight(3.0f);  // cap centres at y = ±1

  struct Case {
    const char* what;
    eng::Collider* collider;
    glm::vec3 point;
    float distance;
  };
  const Case cases[] = {
      {"box inside", box->GetComponent<eng::Collider>(), {10, 0, 0.9f}, 0.0f},
      {"box beyond its long side", box->GetComponent<eng::Collider>(), {10, 0, 3}, 2.0f},
      {"box beyond its short side", box->GetComponent<eng::Collider>(), {12, 0, 0}, 1.5f},
      {"sphere inside", ball->GetComponent<eng::Collider>(), {0, 5.2f, 0}, 0.0f},
      {"sphere outside", ball->GetComponent<eng::Collider>(), {0, 8, 0}, 2.5f},
      {"capsule beside its middle", capsule, {2, 0, 10}, 1.5f},
      {"capsule over its cap", capsule, {0, 4, 10}, 2.5f},
      {"capsule inside its cap", capsule, {0, 1.3f, 10}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.collider->DistanceTo(c.point), c.distance, 1e-4f);
  }
}

TEST_F(PhysicsTest, MoreContactsThanBulletsOwnPoolHoldsAreKeptAndHandedBack) {
  // 4,900 balls on the ground: more contact records than Bullet's fixed pool of 4,096, so the
  // world's pools grow; switching half of the balls off and on hands records back and reuses them.
  Ground(200.0f);
  std::vector<eng::Node*> balls;
  for (int i = 0; i < 4900; ++i)
    balls.push_back(Sphere("Ball", {(i % 70) * 1.0f - 35.0f, 0.2f, (i / 70) * 1.0f - 35.0f}, 0.2f));
  Steps(3);
  EXPECT_GT(physics->Stats().manifolds, 4096u);
  EXPECT_GE(physics->Stats().manifoldCapacity, physics->Stats().manifolds);
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < balls.size(); i += 2) balls[i]->SetActive(false);
    Steps(2);
    for (size_t i = 0; i < balls.size(); i += 2) balls[i]->SetActive(true);
    Steps(2);
  }
  Steps(20);
  EXPECT_GT(physics->Stats().manifolds, 4096u);
  for (eng::Node* ball : balls) ASSERT_NEAR(ball->Position().y, 0.2f, 0.02f);
}
