/*
 * Builds the same scene twice from scratch, steps both copies equally far and demands
 * bit-identical results. RunPile owns its whole scene, so nothing carries over from one run to the
 * next, and it flattens the end state into a list of floats that the test compares one by one. A
 * third, very short run guards against a pile that never moves.
 */
#include "PhysicsFixture.h"

#include "engine/physics/FixedJoint.h"

using namespace physics_test;

namespace {

// A pile of mixed bodies thrown at each other over a ground with a volume; returns every
// body's final position and rotation.
std::vector<float> RunPile(int steps) {
  eng::TestWorld scene;
  scene.GetClock().fixedStep = Step;
  eng::Node* ground = scene.CreateNode("Ground");
  ground->SetPosition({0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider>()->SetSize({30, 1, 30});
  eng::Node* zone = scene.CreateNode("Zone");
  auto* volume = zone->AddComponent<eng::BoxCollider>();
  volume->SetSize({4, 2, 4});
  volume->SetTrigger(true);
  std::vector<eng::Node*> nodes;
  for (int i = 0; i < 40; ++i) {
    eng::Node* n = scene.CreateNode("Body" + std::to_string(i));
    // Five columns 0.6 apart and eight rows 0.7 apart: i = 39 gives x = 1.2 and y = 5.4.
    n->SetPosition({static_cast<float>(i % 5) * 0.6f - 1.2f, 0.5f + static_cast<float>(i / 5) * 0.7f,
                    static_cast<float>(i % 3) * 0.3f});
    n->SetEulerAngles({static_cast<float>(i * 17), static_cast<float>(i * 31), 0});
    if (i % 3 == 0)
      n->AddComponent<eng::BoxCollider>()->SetSize({0.5f, 0.4f, 0.6f});
    else if (i % 3 == 1)
      n->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
    else
      n->AddComponent<eng::CapsuleCollider>()->SetRadius(0.2f);
    auto* body = n->AddComponent<eng::RigidBody>();
    body->SetVelocity({static_cast<float>(i % 4) - 1.5f, 0, static_cast<float>(i % 7) * 0.3f - 1.0f});
    // This body is not in nodes yet, so back() is the one before it: body 9 is tied to body 8.
    if (i % 10 == 9) n->AddComponent<eng::FixedJoint>()->SetConnectedBody(nodes.back()->GetComponent<eng::RigidBody>());
    nodes.push_back(n);
  }
  scene.Step(steps, Step);
  std::vector<float> out;
  for (eng::Node* n : nodes) {
    glm::vec3 p = n->Position();
    glm::quat q = n->Rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return out;
}

}  // namespace

TEST(PhysicsDeterminism, SameInputsGiveTheSamePositions) {
  std::vector<float> first = RunPile(200);
  std::vector<float> second = RunPile(200);
  ASSERT_EQ(first.size(), second.size());
  // Exact equality on purpose; a tolerance would hide a small drift between the runs.
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
  // And the pile did move (the run is not trivially equal).
  std::vector<float> early = RunPile(1);
  EXPECT_NE(early, first);
}
