#pragma once
// A small level for crowd and zone tests: a physics scene with ground, a crowd (main point
// with its input handler, recruit zone and heading arrow) and characters built in code, the
// scene's sound and haptics recorded, and a fresh data folder so saved balances start empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/TestWorld.h"
#include "game/characters/AnimatorControllerBase.h"
#include "game/characters/CharacterCollisionController.h"
#include "game/characters/CollisionEntity.h"
#include "game/characters/CrowdFollowSource.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/PlayerMovementController.h"
#include "game/characters/RagdollControllerBase.h"
#include "game/characters/TextAboveObject.h"
#include "game/core/LayerUtills.h"
#include "game/core/SingletonSupport.h"
#include "game/crowd/CrowdController.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/crowd/MobileInputHandler.h"
#include "game/triggers/RecruitTrigger.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/support/CharacterBuilder.h"

namespace game::testing {

class CrowdTest : public ::testing::Test {
 private:
  // First, so every service below reads and saves there.
  eng::testing::TempFolder _dataFolder;
  bool _dataFolderSet = (eng::DataFolder::SetOverride(_dataFolder.Path()), true);

 protected:
  static constexpr float Step = 0.02f;

  // The shipped figures and crowd name the project's physics layers.
  CrowdTest() : _savedLayers(eng::PhysicsLayers::Project()) {
    eng::PhysicsSettings::LoadProject();
    world.GetClock().fixedStep = Step;
    physics = world.GetOrAddSystem<eng::PhysicsWorld>();
    level = world.CreateNode("Level");
    eng::Node* ground = world.CreateNode("Ground", level);
    ground->SetLayer(game::GameLayers::Ground);
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->SetSize({200, 1, 200});
  }

  ~CrowdTest() override {
    eng::PhysicsLayers::Project() = _savedLayers;
    CrowdFollowLink::SetCurrent(nullptr);
    SingletonRegistry::ResetAll();
    eng::Resources::UnloadAll();
    eng::DataFolder::ClearOverride();
  }

  void Steps(int n) { world.Step(n, Step); }

  // A clone of the shipped template at `path`, under the level, moved by `at`.
  eng::Node* Place(const std::string& path, glm::vec3 at) {
    auto source = eng::Resources::Load<eng::Template>(path);
    EXPECT_TRUE(source) << path;
    if (!source) return nullptr;
    eng::Node* node = eng::Clone(*source, level);
    node->SetPosition(node->Position() + at);
    return node;
  }

  // The crowd under the level: main point at `at` facing +z, its input handler, a recruit
  // zone (a sphere of radius 0.5 scaled by the zone scale) and an arrow. Not initialized.
  CrowdController* MakeCrowd(glm::vec3 at = {0, 0.5f, 0}) {
    eng::Node* node = world.CreateNode("Crowd", level);
    crowd = node->AddComponent<CrowdController>();
    _cameraOffsetSubscription = crowd->OnCameraOffsetChanged.Add([this](float d) { cameraOffsets.push_back(d); });
    mainPoint = world.CreateNode("MainPoint", node);
    mainPoint->SetPosition(at);
    auto* body = mainPoint->AddComponent<eng::RigidBody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(glm::bvec3(true));
    body->SetFreezePosition({false, true, false});
    auto* point = mainPoint->AddComponent<eng::SphereCollider>();
    point->SetRadius(0.1f);
    point->SetTrigger(true);
    input = mainPoint->AddComponent<MobileInputHandler>();
    input->SetControlPoint(mainPoint);
    move = mainPoint->AddComponent<CrowdMoveController>();
    move->SetRigidbody(body);
    move->SetMobileInputHandler(input);
    move->SetSpeed(5.0f);

    zone = world.CreateNode("Zone", mainPoint);
    auto* ring = zone->AddComponent<eng::SphereCollider>();
    ring->SetRadius(0.5f);
    ring->SetTrigger(true);
    recruit = zone->AddComponent<RecruitTrigger>();
    arrow = world.CreateNode("Arrow", mainPoint);

    crowd->SetMainPoint(move);
    crowd->SetZone(zone);
    crowd->SetArrow(arrow);
    return crowd;
  }

  // The shipped crowd figure standing at `at`, facing +z, its selection effects written down
  // in `selections`. Not initialized.
  CustomCharacter* MakeCharacter(const std::string& name, glm::vec3 at, CharacterTeam team) {
    CustomCharacter* character = CharacterBuilder::Build(level, name, at, team);
    if (TextAboveObject* marker = character ? character->GetTextAboveObject() : nullptr)
      _markerSubscriptions.push_back(marker->OnSelectionEffectPlayed.Add([this, name](float seconds) {
        selections.push_back(name + ":" + std::to_string(seconds).substr(0, 4));
      }));
    return character;
  }

  // What the level does at start: characters first, then the crowd.
  void InitializeLevel(std::vector<CustomCharacter*> characters) {
    for (CustomCharacter* c : characters) c->Initialize();
    crowd->Initialize();
  }

  eng::TestWorld world;
  eng::PhysicsWorld* physics = nullptr;
  eng::Node* level = nullptr;
  CrowdController* crowd = nullptr;
  eng::Node* mainPoint = nullptr;
  MobileInputHandler* input = nullptr;
  CrowdMoveController* move = nullptr;
  eng::Node* zone = nullptr;
  eng::Node* arrow = nullptr;
  RecruitTrigger* recruit = nullptr;

  std::vector<float> cameraOffsets;  // each pull-back the crowd asked its level's camera for
  // What the scene's sound and haptic services played.
  std::vector<std::string>& sounds = SoundManager::Instance().UseOutput<RecordingSoundOutput>().played;
  std::vector<ImpactFeedback>& impacts = HapticManager::Instance().UseInvoker<RecordingHapticInvoker>().impacts;
  std::vector<std::string> selections;  // "name:seconds" of each selection effect played

 private:
  eng::PhysicsLayers _savedLayers;
  std::vector<eng::Subscription> _markerSubscriptions;
  eng::Subscription _cameraOffsetSubscription;
};

}  // namespace game::testing
