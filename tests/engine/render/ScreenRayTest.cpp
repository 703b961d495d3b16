// The camera's screen ray against the physics world: what the finger points at is hit.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/TestWorld.h"

namespace eng {
namespace {

TEST(ScreenRayTest, RayThroughAColliderOnScreenHitsIt) {
  TestWorld world;
  auto* physics = world.GetOrAddSystem<PhysicsWorld>();
  Node* cameraNode = world.CreateNode("Camera");
  cameraNode->SetPosition({0, 10, -8});
  cameraNode->LookAt({0, 0, 0});
  auto* camera = cameraNode->AddComponent<Camera>();
  Node* plug = world.CreateNode("Plug");
  plug->SetPosition({2, 0.5f, 3});
  plug->AddComponent<BoxCollider>();
  world.Step(2);

  glm::vec3 onScreen = camera->WorldToScreenPoint(plug->Position());
  Camera::Ray ray = camera->ScreenPointToRay(glm::vec2(onScreen));
  auto hit = physics->Raycast(ray.origin, ray.direction, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->node, plug);
  EXPECT_NEAR(hit->distance, glm::length(plug->Position() - ray.origin) - 0.5f, 0.5f);

  // A point beside it on screen misses.
  Camera::Ray beside = camera->ScreenPointToRay(glm::vec2(onScreen) + glm::vec2(120, 0));
  EXPECT_FALSE(physics->Raycast(beside.origin, beside.direction, 100.0f).has_value());
}

}  // namespace
}  // namespace eng
