#pragma once
// A physics scene with ground and characters built in code the way the character template
// builds them: a main capsule body on "Character" that the mover drives, and a jointed
// figure of kinematic bones on "Ragdoll" under it (hips, spine, head, two-part arms and
// legs). Recording hooks stand in for the services a character calls, and a small crowd
// stand-in for the crowd a member follows.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TestWorld.h"
#include "game/characters/AnimatorControllerBase.h"
#include "game/characters/AutoTakeComponent.h"
#include "game/characters/CharacterCollisionController.h"
#include "game/characters/CollisionEntity.h"
#include "game/characters/CrowdFollowSource.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/EnemyCharacter.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/PlayerMovementController.h"
#include "game/characters/RagdollControllerBase.h"
#include "engine/platform/DataFolder.h"
#include "game/core/GameContainer.h"
#include "game/core/LayerUtills.h"
#include "game/core/SingletonSupport.h"
#include "game/core/StatisticsManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "tests/game/support/CharacterBuilder.h"

namespace game::testing {

// The crowd as a member's mover reads it, with values a test sets.
class FakeCrowd : public eng::Component, public ICrowdFollowSource {
 public:
  glm::vec3 velocity{0.0f};
  float radius = 2.0f;
  float vertical = 0.0f;
  eng::Event<> draggingEnd;

  glm::vec3 MainPointVelocity() const override { return velocity; }
  float MainPointSpeed() const override { return glm::length(velocity); }
  glm::vec3 MainPointPosition() const override { return GetNode().Position(); }
  float RadiusZoneCharacters() const override { return radius; }
  float VerticalAxis() const override { return vertical; }
  eng::Event<>& OnDraggingEnd() override { return draggingEnd; }
};

// One built character and the parts tests reach for.
struct Figure {
  CustomCharacter* character = nullptr;
  HealthComponent* health = nullptr;
  CharacterCollisionController* collision = nullptr;
  AnimatorControllerBase* animator = nullptr;
  RagdollControllerBase* ragdoll = nullptr;
  MoveController* mover = nullptr;  // a PlayerMovementController unless the test asks otherwise
  eng::RigidBody* mainBody = nullptr;
  eng::CapsuleCollider* mainCollider = nullptr;
  CollisionEntity* mainEntity = nullptr;
  eng::Node* node = nullptr;
  eng::Node* hips = nullptr;
  std::vector<eng::Node*> bones;  // hips first, in building order
  AutoTakeComponent* leftHand = nullptr;
  AutoTakeComponent* rightHand = nullptr;

  eng::Node* Bone(const std::string& name) const {
    for (eng::Node* b : bones)
      if (b->Name() == name) return b;
    return nullptr;
  }
};

class CharacterTest : public ::testing::Test {
 private:
  // First, so every service below reads and saves there.
  eng::testing::TempFolder _dataFolder;
  bool _dataFolderSet = (eng::DataFolder::SetOverride(_dataFolder.Path()), true);

 protected:
  static constexpr float Step = 0.02f;

  CharacterTest() : _savedLayers(eng::PhysicsLayers::Project()) {
    // The project's physics settings keep a character's own bones out of its main capsule.
    eng::PhysicsLayers::Project().SetCollides(game::GameLayers::Character, game::GameLayers::Ragdoll, false);
    world.GetClock().fixedStep = Step;
    physics = world.GetOrAddSystem<eng::PhysicsWorld>();
    world.GetOrAddSystem<eng::AnimationSystem>();
    level = world.CreateNode("Level");
    eng::Node* ground = world.CreateNode("Ground", level);
    ground->SetLayer(game::GameLayers::Ground);
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->SetSize({200, 1, 200});

    // A scene that allows blood, with the player's switch on unless a test turns it off.
    bloodAllowed.BloodAllowed = true;
    world.CreateNode("GameContainer")->AddComponent<GameContainer>()->SetGameSettings(&bloodAllowed);
    GameContainer::Instance();
    SetBlood(true);
  }

  ~CharacterTest() override {
    CrowdFollowLink::SetCurrent(nullptr);
    SingletonRegistry::ResetAll();
    eng::Resources::UnloadAll();
    eng::PhysicsLayers::Project() = _savedLayers;
    eng::DataFolder::ClearOverride();
  }

  void Steps(int n) { world.Step(n, Step); }
  // The player's blood switch, as the settings screen stores it.
  static void SetBlood(bool enabled) { StatisticsManager::Instance().SetBloodEnabled(enabled); }

  // A shipped figure standing on the ground at `at`, facing +z: the crowd figure, or the
  // guard template when T is EnemyCharacter or M a plain MoveController. Not initialized.
  template <class T = CustomCharacter, class M = PlayerMovementController>
  Figure Make(const std::string& name, glm::vec3 at, CharacterTeam team = CharacterTeam::None) {
    constexpr bool guard = std::is_same_v<T, EnemyCharacter> || std::is_same_v<M, MoveController>;
    Figure f;
    f.character = CharacterBuilder::Build<T>(level, name, at, team, guard ? CharacterBuilder::Guard : CharacterBuilder::Figure);
    if (!f.character) return f;
    f.node = &f.character->GetNode();
    f.health = f.node->GetComponent<HealthComponent>();
    f.collision = f.node->GetComponent<CharacterCollisionController>();
    f.animator = f.node->GetComponent<AnimatorControllerBase>();
    f.ragdoll = f.node->GetComponent<RagdollControllerBase>();
    f.mover = f.node->GetComponent<MoveController>();
    f.mainBody = f.node->GetComponent<eng::RigidBody>();
    f.mainCollider = f.node->GetComponent<eng::CapsuleCollider>();
    f.mainEntity = f.node->GetComponent<CollisionEntity>();
    f.hips = f.node->FindChild("Model/Hips");
    EXPECT_TRUE(f.hips) << name << ": the template has no Model/Hips";
    if (!f.hips) return f;
    f.hips->Walk([&](eng::Node& n) {
      if (n.GetComponent<eng::RigidBody>()) f.bones.push_back(&n);
    });
    if (eng::Node* left = f.Bone("LowerArm_L")) f.leftHand = left->GetComponent<AutoTakeComponent>();
    if (eng::Node* right = f.Bone("LowerArm_R")) f.rightHand = right->GetComponent<AutoTakeComponent>();
    return f;
  }

  // A crowd stand-in at `at`, registered as the current crowd.
  FakeCrowd* MakeCrowd(glm::vec3 at = {0, 0, 0}) {
    eng::Node* node = world.CreateNode("Crowd", level);
    node->SetPosition(at);
    auto* crowd = node->AddComponent<FakeCrowd>();
    CrowdFollowLink::SetCurrent(crowd);
    return crowd;
  }

  eng::TestWorld world;
  eng::PhysicsWorld* physics = nullptr;
  eng::Node* level = nullptr;

  GameSettings bloodAllowed;
  // What the scene's sound and haptic services played.
  std::vector<ImpactFeedback>& impacts = HapticManager::Instance().UseInvoker<RecordingHapticInvoker>().impacts;
  std::vector<std::string>& sounds = SoundManager::Instance().UseOutput<RecordingSoundOutput>().played;

  // The blood effects the figures' own kill-effect spawners have placed so far, in order.
  std::vector<eng::Node*> Blood() {
    std::vector<eng::Node*> found;
    for (size_t i = 0; i < world.RootCount(); ++i)
      world.Root(i)->Walk([&](eng::Node& n) {
        if (n.Name() == "Blood" && n.ActiveInHierarchy() && n.GetComponent<eng::ParticleSystem>()) found.push_back(&n);
      });
    return found;
  }

 private:
  eng::PhysicsLayers _savedLayers;
};

}  // namespace game::testing
