#pragma once
// A physics scene with ground and characters built in code the way the character template
// builds them: a main capsule body on "Character" that the mover drives, and a jointed
// figure of kinematic bones on "Ragdoll" under it (hips, spine, head, two-part arms and
// legs). Recording hooks stand in for the services a character calls, and a small crowd
// stand-in for the crowd a member follows.
#include <gtest/gtest.h>

#include <string>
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
#include "engine/scene/TestWorld.h"
#include "game/characters/AnimatorControllerBase.h"
#include "game/characters/AutoTakeComponent.h"
#include "game/characters/CharacterCollisionController.h"
#include "game/characters/CharacterFeedback.h"
#include "game/characters/CollisionEntity.h"
#include "game/characters/CrowdFollowSource.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/EnemyCharacter.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/PlayerMovementController.h"
#include "game/characters/RagdollControllerBase.h"
#include "game/core/SingletonSupport.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"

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
 protected:
  static constexpr float Step = 0.02f;

  CharacterTest() : _savedLayers(eng::PhysicsLayers::Project()) {
    // The project's physics settings keep a character's own bones out of its main capsule.
    eng::PhysicsLayers::Project().SetCollides(eng::PhysicsLayers::Character, eng::PhysicsLayers::Ragdoll, false);
    world.GetClock().fixedStep = Step;
    physics = world.GetOrAddSystem<eng::PhysicsWorld>();
    world.GetOrAddSystem<eng::AnimationSystem>();
    level = world.CreateNode("Level");
    eng::Node* ground = world.CreateNode("Ground", level);
    ground->SetLayer(eng::PhysicsLayers::Ground);
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->SetSize({200, 1, 200});

    auto& hooks = CharacterFeedback::Hooks();
    hooks.BloodEnabled = [this] { return bloodEnabled; };
    hooks.SpawnKillEffect = [this](CharacterBase& c, const glm::vec3& at, const glm::vec3& forward, const eng::Color&) {
      bloodAt.push_back(at);
      bloodForward.push_back(forward);
      bloodOf.push_back(c.GetNode().Name());
    };
  }

  ~CharacterTest() override {
    CharacterFeedback::Reset();
    CrowdFollowLink::SetCurrent(nullptr);
    SingletonRegistry::ResetAll();
    eng::Resources::UnloadAll();
    eng::PhysicsLayers::Project() = _savedLayers;
  }

  void Steps(int n) { world.Step(n, Step); }

  // A figure standing on the ground at `at`, facing +z. T is CustomCharacter or
  // EnemyCharacter, M its mover. Not initialized.
  template <class T = CustomCharacter, class M = PlayerMovementController>
  Figure Make(const std::string& name, glm::vec3 at, CharacterTeam team = CharacterTeam::None) {
    Figure f;
    f.node = world.CreateNode(name, level);
    f.node->SetLayer(eng::PhysicsLayers::Character);
    f.node->SetPosition(at);
    f.mainBody = f.node->AddComponent<eng::RigidBody>();
    f.mainBody->SetFreezeRotation(glm::bvec3(true));
    f.mainCollider = f.node->AddComponent<eng::CapsuleCollider>();
    f.mainCollider->SetRadius(0.3f);
    f.mainCollider->SetHeight(1.2f);
    f.mainCollider->SetCenter({0, 0.6f, 0});
    f.mainCollider->SetFriction(0.0f);
    f.mainEntity = f.node->AddComponent<CollisionEntity>();
    f.mainEntity->SetFlags(true, true, true);

    auto* character = f.node->AddComponent<T>();
    f.character = character;
    f.health = f.node->AddComponent<HealthComponent>();
    f.collision = f.node->AddComponent<CharacterCollisionController>();
    f.collision->SetCharacter(character);
    f.animator = f.node->AddComponent<AnimatorControllerBase>();
    f.animator->SetCharacter(character);
    f.ragdoll = f.node->AddComponent<RagdollControllerBase>();
    f.ragdoll->SetCharacter(character);
    f.mover = f.node->AddComponent<M>();
    f.mover->SetCharacter(character);
    f.mover->SetStartMovingSpeed(4.0f);
    f.mover->SetStartRotationSpeed(10.0f);

    BuildBones(f);
    f.collision->SetTakeComponents({eng::Ref<AutoTakeComponent>(f.leftHand), eng::Ref<AutoTakeComponent>(f.rightHand)});

    CharacterBase::Links links;
    links.health = f.health;
    links.collision = f.collision;
    links.ragdoll = f.ragdoll;
    links.animator = f.animator;
    links.rootTransform = f.hips;
    links.mainTransform = f.node;
    links.targetPoint = f.Bone("Spine");
    links.hideRootTarget = f.node;
    links.rootRigidbody = f.hips->GetComponent<eng::RigidBody>();
    links.mainRigidbody = f.mainBody;
    links.mainCollider = f.mainCollider;
    character->SetLinks(links);
    character->SetMoveController(f.mover);
    character->SetStartCharacterTeam(team);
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

  bool bloodEnabled = true;
  // What the scene's sound and haptic services played.
  std::vector<ImpactFeedback>& impacts = HapticManager::Instance().UseInvoker<RecordingHapticInvoker>().impacts;
  std::vector<std::string>& sounds = SoundManager::Instance().UseOutput<RecordingSoundOutput>().played;
  std::vector<glm::vec3> bloodAt;
  std::vector<glm::vec3> bloodForward;
  std::vector<std::string> bloodOf;

 private:
  eng::Node* Bone(Figure& f, const std::string& name, eng::Node* parent, glm::vec3 local) {
    eng::Node* bone = world.CreateNode(name, parent);
    bone->SetLayer(eng::PhysicsLayers::Ragdoll);
    bone->SetLocalPosition(local);
    auto* body = bone->AddComponent<eng::RigidBody>();
    body->SetMass(0.2f);
    body->SetKinematic(true);
    f.bones.push_back(bone);
    return bone;
  }
  // A limb segment hanging down from its node: a capsule of `length` along -y.
  static void Segment(eng::Node* bone, float radius, float length) {
    auto* capsule = bone->AddComponent<eng::CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(length);
    capsule->SetCenter({0, -length * 0.5f, 0});
  }
  static void Join(eng::Node* bone, eng::Node* parent, bool hinge) {
    auto* parentBody = parent->GetComponent<eng::RigidBody>();
    if (hinge) {
      auto* joint = bone->AddComponent<eng::HingeJoint>();
      joint->SetHingeAxis({1, 0, 0});
      joint->SetLimits(true, -120.0f, 0.0f);
      joint->SetConnectedBody(parentBody);
    } else {
      auto* joint = bone->AddComponent<eng::ConeTwistJoint>();
      joint->SetTwistAxis({0, 1, 0});
      joint->SetLimits(40.0f, 40.0f, 20.0f);
      joint->SetConnectedBody(parentBody);
    }
  }

  void BuildBones(Figure& f) {
    f.hips = Bone(f, "Hips", f.node, {0, 0.5f, 0});
    f.hips->AddComponent<eng::BoxCollider>()->SetSize({0.32f, 0.16f, 0.2f});
    eng::Node* spine = Bone(f, "Spine", f.hips, {0, 0.08f, 0});
    auto* chest = spine->AddComponent<eng::CapsuleCollider>();
    chest->SetRadius(0.16f);
    chest->SetHeight(0.4f);
    chest->SetCenter({0, 0.18f, 0});
    Join(spine, f.hips, false);
    eng::Node* head = Bone(f, "Head", spine, {0, 0.36f, 0});
    auto* skull = head->AddComponent<eng::SphereCollider>();
    skull->SetRadius(0.18f);
    skull->SetCenter({0, 0.16f, 0});
    Join(head, spine, false);
    for (int side = 0; side < 2; ++side) {
      const char* s = side == 0 ? "_L" : "_R";
      float x = side == 0 ? -1.0f : 1.0f;
      eng::Node* upperArm = Bone(f, std::string("UpperArm") + s, spine, {x * 0.22f, 0.3f, 0});
      Segment(upperArm, 0.06f, 0.24f);
      Join(upperArm, spine, false);
      eng::Node* lowerArm = Bone(f, std::string("LowerArm") + s, upperArm, {0, -0.24f, 0});
      Segment(lowerArm, 0.055f, 0.22f);
      Join(lowerArm, upperArm, true);
      auto* hand = lowerArm->AddComponent<AutoTakeComponent>();
      eng::Node* point = world.CreateNode(std::string("HandPoint") + s, lowerArm);
      point->SetLocalPosition({0, -0.22f, 0.05f});
      hand->SetTakePoint(point);
      (side == 0 ? f.leftHand : f.rightHand) = hand;
      eng::Node* upperLeg = Bone(f, std::string("UpperLeg") + s, f.hips, {x * 0.09f, -0.04f, 0});
      Segment(upperLeg, 0.075f, 0.22f);
      Join(upperLeg, f.hips, false);
      eng::Node* lowerLeg = Bone(f, std::string("LowerLeg") + s, upperLeg, {0, -0.22f, 0});
      Segment(lowerLeg, 0.07f, 0.22f);
      Join(lowerLeg, upperLeg, true);
    }
  }

  eng::PhysicsLayers _savedLayers;
};

}  // namespace game::testing
