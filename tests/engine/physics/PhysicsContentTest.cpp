// Physics components and the physics settings asset as content: loading from templates
// (layer names included), bad values, saving.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PhysicsFixture.h"

#include "engine/content/Clone.h"
#include "engine/content/FieldsInternal.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Log.h"

using namespace physics_test;

namespace {

// Gives each test an empty content folder of its own, with the process id in the name so that test
// processes running side by side do not share one. Since PhysicsTest is the base, its destructor
// runs after this one and puts the project's layer table back, so a test may load settings that
// replace the table.
class PhysicsContent : public PhysicsTest {
 protected:
  PhysicsContent() {
    _root = std::filesystem::temp_directory_path() / ("crowdlock_physics_" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root);
    // Resources is reached through static calls, so what an earlier test loaded is dropped before
    // the root moves to this folder.
    eng::Resources::UnloadAll();
    eng::Resources::SetRoot(_root.string());
  }
  ~PhysicsContent() override {
    eng::Resources::UnloadAll();
    std::filesystem::remove_all(_root);
  }
  // Takes a path relative to the content root. Folders are made first because ofstream does not
  // create them, as "Settings/..." needs. The temporary stream closes at the end of its statement,
  // so the text is on disk before the next Load.
  void Write(const std::string& path, const std::string& text) {
    auto file = _root / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  std::filesystem::path _root;
};

}  // namespace

TEST_F(PhysicsContent, TemplateBuildsWorkingBodiesWithLayerNames) {
  // The ground box is 1 high and centred at -0.5, so its top is y = 0. The guard's capsule is 1.8
  // high and centred at 0.9, which puts the node's origin at the feet.
  Write("Crane.prefab", R"({
    "name": "Crane",
    "children": [
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "_size": [20, 1, 20]}]},
      {"name": "Hook", "position": [0, 5, 0],
       "components": [{"type": "SphereCollider", "_radius": 0.2},
                      {"type": "RigidBody", "_isKinematic": true}]},
      {"name": "Crate", "layer": "PickupObjects", "position": [0, 4, 0],
       "components": [{"type": "BoxCollider", "_size": [0.5, 0.5, 0.5], "_friction": 0.2},
                      {"type": "RigidBody", "_mass": 3, "_freezeRotationY": true},
                      {"type": "FixedJoint", "_connectedBody": "Hook"}]},
      {"name": "Guard", "layer": "Character", "position": [3, 0, 0],
       "components": [{"type": "CapsuleCollider", "_radius": 0.3, "_height": 1.8, "_direction": "Y",
                       "_center": [0, 0.9, 0]},
                      {"type": "RigidBody"}]}
    ]})");
  // Starts before the load so that errors from both loading and cloning are counted.
  eng::LogCapture capture;
  eng::Ref<eng::Template> crane = eng::Resources::Load<eng::Template>("Crane.prefab");
  ASSERT_TRUE(crane);
  eng::Node* root = eng::Clone(*crane.Get(), nullptr);
  ASSERT_TRUE(root);
  EXPECT_EQ(capture.Count(eng::LogLevel::Error), 0);
  eng::Node* crate = root->FindChild("Crate");
  eng::Node* guard = root->FindChild("Guard");
  EXPECT_EQ(crate->Layer(), PickupLayer);
  auto* body = crate->GetComponent<eng::RigidBody>();
  EXPECT_EQ(body->Mass(), 3.0f);
  EXPECT_TRUE(body->FreezeRotation().y);
  auto* joint = crate->GetComponent<eng::FixedJoint>();
  // The template gives only the node name "Hook"; the joint must end up with the body inside this
  // clone.
  EXPECT_EQ(joint->ConnectedBody(), root->FindChild("Hook")->GetComponent<eng::RigidBody>());
  EXPECT_EQ(guard->GetComponent<eng::CapsuleCollider>()->Direction(), eng::Axis::Y);
  // 60 steps are 1.2 seconds, long enough for an unheld crate to drop far beyond the 0.02
  // tolerance below.
  Steps(60);
  EXPECT_NEAR(crate->Position().y, 4.0f, 0.02f);           // held by the joint
  EXPECT_NEAR(guard->Position().y, 0.0f, 0.03f);           // standing on the ground
  // The hook hangs above the crate on the same line, but it is not on PickupObjects, so the mask
  // lets the ray pass it. Hitting the crate shows that the layer named in the template reached the
  // physics world.
  auto hit = physics->Raycast({0, 10, 0}, {0, -1, 0}, 20, physics->Layers().Mask({"PickupObjects"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node, crate);
}

TEST_F(PhysicsContent, BadFieldValuesAreReportedWithFileAndFieldAndReplaced) {
  Write("Bad.prefab", R"({
    "name": "Bad",
    "components": [{"type": "RigidBody", "_mass": -2},
                   {"type": "SphereCollider", "_radius": -1, "_bounciness": 3},
                   {"type": "CapsuleCollider", "_direction": "W"}]})");
  eng::LogCapture capture;
  eng::Ref<eng::Template> bad = eng::Resources::Load<eng::Template>("Bad.prefab");
  ASSERT_TRUE(bad);
  eng::Node* node = eng::Clone(*bad.Get(), nullptr);
  for (const char* text : {"_mass: must be above 0", "_radius: must not be negative", "_bounciness: must be within 0..1",
                           "_direction"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, text));
  }
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "Bad.prefab"));
  ASSERT_TRUE(node);
  // Bad values do not stop the load: mass -2 becomes 1 and radius -1 becomes 0.5.
  EXPECT_EQ(node->GetComponent<eng::RigidBody>()->Mass(), 1.0f);
  EXPECT_EQ(node->GetComponent<eng::SphereCollider>()->Radius(), 0.5f);
}

TEST_F(PhysicsContent, UnbreakableJointSavesWithoutABreakForceAndLoadsBackUnbreakable) {
  eng::Node* n = world.CreateNode("Hand");
  n->AddComponent<eng::RigidBody>();
  auto* joint = n->AddComponent<eng::FixedJoint>();
  eng::FieldsState state;
  // JSON has no number for infinity, so an unbreakable joint is written by leaving the key out.
  // Loading then finds no key and the fresh joint keeps its infinite limit.
  eng::Json saved = eng::SaveFields(*joint, state);
  EXPECT_FALSE(saved.contains("_breakForce"));
  joint->SetBreakForce(50.0f);
  // A finite force is written, so the missing key above comes from the infinite value and not from
  // a field that is never saved.
  EXPECT_EQ(eng::SaveFields(*joint, state)["_breakForce"], 50.0);

  eng::FixedJoint loaded;
  eng::FieldsState loadState;
  EXPECT_EQ(eng::LoadFields(loaded, saved, loadState), 0);
  EXPECT_TRUE(std::isinf(loaded.BreakForce()));
}

TEST_F(PhysicsContent, SettingsAssetNamesLayersAndMasksPairs) {
  // Three entries are bad on purpose: layer 0 belongs to the engine, "Obstacles" is given again
  // for 9 after 8 took it, and "Lava" names no layer.
  Write("Settings/PhysicsSettings.asset", R"({"type": "PhysicsSettings",
    "_layers": [{"_index": 2, "_name": "Character"}, {"_index": 3, "_name": "Ragdoll"},
                {"_index": 8, "_name": "Obstacles"}, {"_index": 0, "_name": "Hero"}, {"_index": 9, "_name": "Obstacles"}],
    "_ignoredPairs": [{"_a": "Character", "_b": "Ragdoll"}, {"_a": "Obstacles", "_b": "Lava"}]})");
  eng::LogCapture capture;
  // The result is false because of the bad entries, yet the good ones still take effect, as the
  // checks below show.
  EXPECT_FALSE(eng::PhysicsSettings::LoadProject());
  const eng::PhysicsLayers& layers = eng::PhysicsLayers::Project();
  EXPECT_EQ(layers.IndexOf("Obstacles"), 8);
  EXPECT_EQ(layers.Name(0), "Default");
  EXPECT_EQ(layers.Name(CharacterLayer), "Character");
  EXPECT_EQ(layers.Name(GroundLayer), "");  // the asset starts from a fresh table
  EXPECT_FALSE(layers.Collides(CharacterLayer, RagdollLayer));
  EXPECT_TRUE(layers.Collides(CharacterLayer, GroundLayer));
  for (const char* text : {"Settings/PhysicsSettings.asset: _layers[3]._index: 0 is not a layer that can be named",
                           "Settings/PhysicsSettings.asset: _layers[4]._name: 'Obstacles' skipped",
                           "Settings/PhysicsSettings.asset: _ignoredPairs[1]._b: unknown physics layer 'Lava'"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, text));
  }
  // Templates now resolve the new name.
  Write("Rock.prefab", R"({"name": "Rock", "layer": "Obstacles"})");
  eng::Ref<eng::Template> rock = eng::Resources::Load<eng::Template>("Rock.prefab");
  ASSERT_TRUE(rock);
  EXPECT_EQ(eng::Clone(*rock.Get(), nullptr)->Layer(), 8);
}
