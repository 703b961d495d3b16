/*
 * Asks rays, sphere overlaps, bounds and point tests about colliders placed at known spots, and
 * compares the answers with distances worked out by hand. Most queries come before any step has
 * run, so they rely on new nodes and their poses being visible to physics at once. Tests with many
 * variants keep them in a table and run one loop over it, with SCOPED_TRACE naming the row that
 * failed. The mesh test also steps the scene, to see a body land on triangles.
 */
#include "PhysicsFixture.h"

#include "engine/physics/MeshCollider.h"
#include "engine/platform/Log.h"

using namespace physics_test;

TEST_F(PhysicsTest, RaycastRespectsLengthMaskAndTriggers) {
  Ground();  // top at y = 0, layer Ground
  eng::Node* wall = world.CreateNode("Wall");
  wall->SetPosition({5, 1, 0});
  wall->AddComponent<eng::BoxCollider>()->SetSize({1, 2, 4});  // layer Default, face at x = 4.5
  eng::Node* zone = Volume("Zone", {2, 1, 0}, {1, 2, 4});      // a trigger in front of the wall

  // A mask has one bit per layer index, so Ground (1) is the value 2 and Default (0) is the value
  // 1. Wall and Zone both stay on Default, which means only the trigger flag tells them apart.
  const uint32_t all = eng::AllLayers;
  const uint32_t ground = 1u << GroundLayer;
  const uint32_t walls = 1u << eng::PhysicsLayers::Default;
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    float length;
    uint32_t mask;
    bool triggers;
    const char* expect;  // node name, or nullptr for no hit
    float distance;
    glm::vec3 normal;
  };
  // Horizontal rays start at x = 0: the wall's face is at 5 - 0.5 = 4.5 and the zone's at 2 - 0.5
  // = 1.5. Length and distance are in world units whatever the direction's size, so {0, -7, 0}
  // still reports 5.
  const Case cases[] = {
      {"down onto the ground", {0, 5, 0}, {0, -1, 0}, 10, all, false, "Ground", 5, {0, 1, 0}},
      {"direction need not be unit", {0, 5, 0}, {0, -7, 0}, 10, all, false, "Ground", 5, {0, 1, 0}},
      {"too short", {0, 5, 0}, {0, -1, 0}, 4.9f, all, false, nullptr, 0, {}},
      {"ground masked out", {0, 5, 0}, {0, -1, 0}, 10, walls, false, nullptr, 0, {}},
      {"trigger skipped by default", {0, 1, 0}, {1, 0, 0}, 10, all, false, "Wall", 4.5f, {-1, 0, 0}},
      {"trigger when asked", {0, 1, 0}, {1, 0, 0}, 10, all, true, "Zone", 1.5f, {-1, 0, 0}},
      {"wall masked out, nothing behind", {0, 1, 0}, {1, 0, 0}, 10, ground, false, nullptr, 0, {}},
      {"zero direction", {0, 5, 0}, {0, 0, 0}, 10, all, false, nullptr, 0, {}},
      {"zero length", {0, 5, 0}, {0, -1, 0}, 0, all, false, nullptr, 0, {}},
      {"endless", {0, 5, 0}, {0, -1, 0}, std::numeric_limits<float>::infinity(), all, false, "Ground", 5, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = physics->Raycast(c.origin, c.direction, c.length, c.mask, c.triggers);
    // Leaving here also keeps the zero direction away from the normalize below, which would yield
    // NaN.
    if (!c.expect) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->Name(), c.expect);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->point, c.origin + glm::normalize(c.direction) * c.distance), 0.0f, 1e-3f);
  }
  (void)zone;
}

TEST_F(PhysicsTest, RaycastNamesTheChildColliderOfABody) {
  eng::Node* root = world.CreateNode("Guard");
  root->SetPosition({0, 10, 0});
  root->AddComponent<eng::RigidBody>()->SetKinematic(true);
  root->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
  eng::Node* head = world.CreateNode("Head", root);
  head->SetLocalPosition({0, 0, 3});
  auto* headBox = head->AddComponent<eng::BoxCollider>();
  Steps(1);
  // At z = 3 the ray passes clear of the root's sphere, which reaches only z = 0.5. The hit must
  // name the child's box as collider but the ancestor's RigidBody as body. The box top is 10 +
  // 0.5.
  auto hit = physics->Raycast({0, 20, 3}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, headBox);
  EXPECT_EQ(hit->body, root->GetComponent<eng::RigidBody>());
  EXPECT_NEAR(hit->point.y, 10.5f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingCollidersInCreationOrder) {
  Ground();
  eng::Node* near = Sphere("Near", {1, 0.5f, 0}, 0.5f, false);
  Sphere("Far", {10, 0.5f, 0}, 0.5f, false);
  eng::Node* zone = Volume("Zone", {-1, 0.5f, 0}, {1, 1, 1});
  std::vector<eng::Collider*> found;
  // The query sphere reaches down to y = -0.3, into the ground, and 0.8 to each side, past the
  // surfaces of Near and Zone at 0.5. Far begins at x = 9.5. Unlike Raycast, this call includes
  // triggers by default.
  physics->OverlapSphere({0, 0.5f, 0}, 0.8f, found);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0]->GetNode().Name(), "Ground");
  EXPECT_EQ(found[1]->GetNode().Name(), "Near");
  EXPECT_EQ(found[2]->GetNode().Name(), "Zone");
  // The same vector is passed again without clearing; a size of 1 shows that results replace the
  // old contents. The mask drops Ground and the last argument drops Zone.
  physics->OverlapSphere({0, 0.5f, 0}, 0.8f, found, eng::AllLayers & ~(1u << GroundLayer), false);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->GetNode(), near);
  (void)zone;
}

TEST_F(PhysicsTest, WorldBoundsAndContainsPointFollowTheNode) {
  eng::Node* n = world.CreateNode("Shape");
  n->SetPosition({10, 0, 0});
  n->SetEulerAngles({0, 90, 0});
  n->SetLocalScale({2, 2, 2});
  auto* box = n->AddComponent<eng::BoxCollider>();
  box->SetSize({1, 1, 3});  // after the turn and scale: 6 long along x, 2 along z
  // The 90 degree turn lays the local z side along world x: 3 * 2 = 6 long, so 10 - 3 to 10 + 3.
  eng::Bounds b = box->WorldBounds();
  EXPECT_NEAR(b.min.x, 7.0f, 1e-4f);
  EXPECT_NEAR(b.max.x, 13.0f, 1e-4f);
  EXPECT_NEAR(b.Size().z, 2.0f, 1e-4f);

  eng::Node* c = world.CreateNode("Capsule");
  auto* capsule = c->AddComponent<eng::CapsuleCollider>();
  capsule->SetRadius(0.5f);
  // The height includes both caps: tips at x = ±1.5, with the cap centres at ±1.
  capsule->SetHeight(3.0f);
  capsule->SetDirection(eng::Axis::X);
  auto* sphere = world.CreateNode("Sphere")->AddComponent<eng::SphereCollider>();
  sphere->GetNode().SetLocalScale({1, 3, 1});  // the largest axis wins
  struct Case {
    const char* name;
    const eng::Collider* collider;
    glm::vec3 point;
    bool inside;
  };
  // The capsule corner point lies inside the bounding box but not the shape: from the cap centre
  // (1, 0) it is sqrt(0.4² + 0.45²), about 0.6, away, more than the radius 0.5. The sphere's y
  // scale of 3 gives a radius of 1.5 in all directions, hence 1.4 inside and 1.6 outside.
  const Case cases[] = {
      {"box centre", box, {10, 0, 0}, true},
      {"box long end", box, {12.9f, 0, 0}, true},
      {"box past the end", box, {13.1f, 0, 0}, false},
      {"box across", box, {10, 0, 1.1f}, false},
      {"capsule cap tip", capsule, {1.49f, 0, 0}, true},
      {"capsule past the tip", capsule, {1.51f, 0, 0}, false},
      {"capsule side", capsule, {0, 0.49f, 0}, true},
      {"capsule corner outside the caps", capsule, {1.4f, 0.45f, 0}, false},
      {"scaled sphere", sphere, {0, 0, 1.4f}, true},
      {"scaled sphere outside", sphere, {0, 0, 1.6f}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.collider->ContainsPoint(k.point), k.inside);
  }
  eng::Bounds cb = capsule->WorldBounds();
  EXPECT_NEAR(cb.min.x, -1.5f, 1e-4f);
  EXPECT_NEAR(cb.max.y, 0.5f, 1e-4f);
}

TEST_F(PhysicsTest, MeshColliderCarriesBodiesAndRefusesBadTriangles) {
  eng::Node* floor = world.CreateNode("Floor");
  auto* mesh = floor->AddComponent<eng::MeshCollider>();
  // Two triangles form a 20 by 20 square at y = 0, wound counter-clockwise seen from above.
  ASSERT_TRUE(mesh->SetTriangles({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2}));
  eng::Node* ball = Sphere("Ball", {0, 2, 0});
  Steps(100);
  EXPECT_NEAR(ball->Position().y, 0.5f, 0.03f);
  // A triangle surface encloses no volume, so even a point lying on it is not contained.
  EXPECT_FALSE(mesh->ContainsPoint({0, 0, 0}));

  eng::LogCapture capture;
  struct Case {
    const char* name;
    std::vector<uint32_t> indices;
    const char* message;
  };
  // Two indices cannot form a triangle, and index 9 is beyond the three vertices passed below.
  const Case bad[] = {
      {"not whole triangles", {0, 1}, "do not make whole triangles"},
      {"index past the vertices", {0, 1, 9}, "is past the"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(mesh->SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, c.indices));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, c.message));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "'Floor'"));
  }
  EXPECT_EQ(mesh->Indices().size(), 6u);  // the old triangles stay
}
