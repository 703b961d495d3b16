// The small scene helpers: placing on a layer below a point, remapping a skin's bones,
// clamping a body's speed, private materials and facing a target.
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/LayerUtills.h"
#include "game/core/LookAtCameraObject.h"
#include "game/core/MaterialCloner.h"
#include "game/core/RigidbodyClamper.h"
#include "game/core/SkinnedMeshRendererUtils.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

using SceneHelpersTest = testing::CoreTest;

// A placed node ends 0.1 above the surface it found: the floor's top at 0 gives 0.1, the crate's
// at 2 gives 2.1, the ledge's at 3 gives 3.1. The return value tells whether a surface was found.
TEST_F(SceneHelpersTest, LocateToNearestLayerPlacesOnTheFirstSurfaceOfTheMaskBelow) {
  world.GetOrAddSystem<eng::PhysicsWorld>();
  // The position is the box's centre, so its top lies half the height above: the floor is at -0.5
  // with height 1, which puts the top at 0.
  auto box = [&](const char* name, int layer, glm::vec3 at, glm::vec3 size) {
    eng::Node* node = world.CreateNode(name);
    node->SetLayer(layer);
    node->SetPosition(at);
    node->AddComponent<eng::BoxCollider>()->SetSize(size);
  };
  box("Floor", game::GameLayers::Ground, {0, -0.5f, 0}, {20, 1, 20});       // top at 0
  box("Crate", eng::PhysicsLayers::Default, {5, 1, 0}, {2, 2, 2});            // top at 2
  box("Ledge", game::GameLayers::Ground, {-5, 2.5f, 0}, {2, 1, 2});         // top at 3
  const uint32_t ground = LayerUtills::GetLayerMask(LayerNames::Ground);
  struct Case {
    const char* name;
    glm::vec3 point;
    uint32_t mask;
    bool placed;
    glm::vec3 expected;
  };
  // The crate rows use one point and differ in the mask alone, so the layer decides between 0.1
  // and 2.1. For the ledge the point is at 2.2 and the top at 3, so the search has to begin above
  // the point.
  const Case cases[] = {
      {"open floor", {1, 0.5f, 2}, ground, true, {1, 0.1f, 2}},
      {"a crate of another layer is passed through", {5, 1.5f, 0}, ground, true, {5, 0.1f, 0}},
      {"the crate when its layer is asked for", {5, 1.5f, 0}, ground | LayerUtills::GetLayerMask(LayerNames::Default),
       true, {5, 2.1f, 0}},
      {"a surface up to 1 above the point counts", {-5, 2.2f, 0}, ground, true, {-5, 3.1f, 0}},
      {"nothing below", {50, 0, 0}, ground, false, {7, 7, 7}},
      {"a mask with no layer", {1, 0.5f, 2}, 0u, false, {7, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new marker for each row starts at 7, 7, 7. The rows that find nothing expect exactly that,
    // so a failed search must leave the node where it was.
    eng::Node* target = world.CreateNode("Marker");
    target->SetPosition({7, 7, 7});
    EXPECT_EQ(LayerUtills::LocateToNearestLayer(*target, c.point, c.mask), c.placed);
    EXPECT_NEAR(glm::distance(target->Position(), c.expected), 0.0f, 1e-3f);
  }
}

TEST_F(SceneHelpersTest, ReplaceBonesTakesTheCharactersBonesOfTheSameNamesInTheSkinsOrder) {
  // Each name becomes the child of the one before it. Index 0 is the root, so Hips is 1, Spine 2,
  // Head 3 and, on the skin, Hat 4.
  auto chain = [&](const char* root, std::vector<const char*> names) {
    std::vector<eng::Node*> nodes{world.CreateNode(root)};
    for (const char* name : names) nodes.push_back(world.CreateNode(name, nodes.back()));
    return nodes;
  };
  std::vector<eng::Node*> character = chain("Character", {"Hips", "Spine", "Head"});
  std::vector<eng::Node*> skin = chain("Skin", {"Hips", "Spine", "Head", "Hat"});
  auto* origin = skin[0]->AddComponent<eng::SkinnedMeshRenderer>();
  // Deliberately not the order of the hierarchy: vertex weights refer to bones by index, so the
  // result has to follow this list and not the walk through the character.
  origin->SetBones({skin[3], skin[1], skin[4], skin[2]});  // Head, Hips, Hat, Spine
  auto* target = character[0]->AddComponent<eng::SkinnedMeshRenderer>();

  auto bones = SkinnedMeshRendererUtils::MapBones(*character[0]);
  // Returns how many bones found no partner. Those are dropped from the list, leaving Head, Hips
  // and Spine, which are the character's nodes 3, 1 and 2.
  EXPECT_EQ(SkinnedMeshRendererUtils::ReplaceBones(*target, *origin, bones), 1);  // no Hat on the character
  std::vector<eng::Node*> got;
  for (const auto& bone : target->Bones()) got.push_back(bone.Get());
  EXPECT_EQ(got, (std::vector<eng::Node*>{character[3], character[1], character[2]}));

  // The fixer does the same from content, skipping ignored bones.
  auto* fixer = world.CreateNode("Fixer")->AddComponent<SkinnedMeshRendererFixer>();
  eng::LogCapture log;
  EXPECT_FALSE(fixer->Fix());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "_skeletonRoot is not set"));
  // The second argument lists nodes to leave out of the map. Without Head, both Head and Hat have
  // no partner, so two of the four bones remain.
  bones = SkinnedMeshRendererUtils::MapBones(*character[0], {character[3]});
  SkinnedMeshRendererUtils::ReplaceBones(*target, *origin, bones);
  EXPECT_EQ(target->Bones().size(), 2u);
}

TEST_F(SceneHelpersTest, AClampedBodyKeepsItsDirectionAtTheLimit) {
  world.GetOrAddSystem<eng::PhysicsWorld>();
  world.GetClock().fixedStep = 0.02f;
  eng::Node* node = world.CreateNode("Prop");
  node->AddComponent<eng::BoxCollider>();
  auto* body = node->AddComponent<eng::RigidBody>();
  // Gravity would add speed of its own in each step and blur the comparison with the limit.
  body->SetUseGravity(false);
  node->AddComponent<RigidbodyClamper>()->SetContent(
      body, {{RigidbodyClamper::ClampType::Velocity, 3.0f}, {RigidbodyClamper::ClampType::AngularVelocity, 1.0f}});
  world.Step(1, 0.02f);
  body->SetVelocity({0, 0, 12});
  body->SetAngularVelocity({0, 5, 0});
  // One step brings 12 down to 3 and the spin of 5 down to 1. The sign check on z rules out a body
  // that has the right speed but was turned around.
  world.Step(1, 0.02f);
  EXPECT_NEAR(glm::length(body->Velocity()), 3.0f, 0.05f);
  EXPECT_GT(body->Velocity().z, 0.0f);
  EXPECT_NEAR(glm::length(body->AngularVelocity()), 1.0f, 0.05f);
  body->SetVelocity({0, 0, 2});  // within the limit: untouched
  world.Step(1, 0.02f);
  EXPECT_NEAR(body->Velocity().z, 2.0f, 0.05f);
}

TEST_F(SceneHelpersTest, ACloneOfTheMaterialsLeavesTheSharedOnesAlone) {
  auto shared = std::make_shared<eng::Material>();
  shared->SetColor({1, 1, 1, 1});
  // Created inactive so the renderer has its shared material before the cloner is switched on;
  // activating the node is what triggers the cloning.
  eng::Node* a = world.CreateInactiveNode("A");
  auto* cloned = a->AddComponent<eng::MeshRenderer>();
  cloned->SetSharedMaterial(shared);
  a->AddComponent<MaterialCloner>();
  a->SetActive(true);
  auto* other = world.CreateNode("B")->AddComponent<eng::MeshRenderer>();
  other->SetSharedMaterial(shared);

  EXPECT_TRUE(cloned->HasPrivateMaterial(0));
  // Writes red into the private copy. The shared material and the second renderer that still draws
  // with it must both stay white.
  cloned->Material(0).SetColor({1, 0, 0, 1});
  EXPECT_EQ(shared->Color(), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(other->DrawnMaterial(0)->Color(), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(cloned->DrawnMaterial(0)->Color(), glm::vec4(1, 0, 0, 1));
}

TEST_F(SceneHelpersTest, AnObjectTurnsToFaceItsTargetEveryFrame) {
  eng::Node* target = world.CreateNode("Camera");
  target->SetPosition({0, 0, 10});
  eng::Node* marker = world.CreateNode("Marker");
  auto* look = marker->AddComponent<LookAtCameraObject>();
  look->SetLookTarget(target);
  world.Step(1);
  // For unit vectors a dot product of 1 means the same direction, so the marker looks along +z at
  // the target.
  EXPECT_NEAR(glm::dot(marker->Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
  target->SetPosition({10, 0, 0});
  // The target has moved to the +x side, and a single frame is enough to turn the marker after it.
  world.Step(1);
  EXPECT_NEAR(glm::dot(marker->Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
  // Without a target and without a level there is no camera to take: it stays as it is.
  auto* lonely = world.CreateNode("Lonely")->AddComponent<LookAtCameraObject>();
  world.Step(1);
  EXPECT_EQ(lonely->LookTarget(), nullptr);
}

}  // namespace
}  // namespace game
