// turret_sample: a yard of the shipped guns and hazards, to look at. A sweeping turret has
// found a crowd member and fires at it (red cone, muzzle flash, bullets in the air); a spinning
// one searches with its yellow cone; a gun slides on its rail lobbing shells; a laser gate
// blinks; a saw blade runs its track. With --fight, guards and crowd members fight instead
// until some lie as ragdolls. --frames N picks the moment (frames of 1/60 s).
//   turret_sample [output file, default out/turrets.png] [--fight] [--frames N] [--gles]
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CrowdFollowSource.h"
#include "game/core/LayerUtills.h"
#include "game/levels/LevelBase.h"

#include "SampleStage.h"

namespace {

using namespace eng;

// A crowd at rest, so its members stand where they are put.
class StandingCrowd : public Component, public game::ICrowdFollowSource {
 public:
  glm::vec3 MainPointVelocity() const override { return {0, 0, 0}; }
  float MainPointSpeed() const override { return 0.0f; }
  glm::vec3 MainPointPosition() const override { return GetNode().Position(); }
  float RadiusZoneCharacters() const override { return 100.0f; }
  float VerticalAxis() const override { return 0.0f; }
  Event<>& OnDraggingEnd() override { return _end; }

 private:
  Event<> _end;
};

Node* Put(Node* parent, const std::string& path, glm::vec3 at, float yaw) {
  Ref<Template> templ = Resources::Load<Template>(path);
  if (!templ) return nullptr;
  return Clone(*templ, parent, at, glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
}

game::CharacterBase* Character(game::LevelBase& level, const std::string& path, glm::vec3 at, float yaw,
                               game::CharacterTeam team) {
  Node* node = Put(&level.GetNode(), path, at, yaw);
  auto* character = node ? node->GetComponent<game::CharacterBase>() : nullptr;
  if (!character) return nullptr;
  character->SetStartCharacterTeam(team);
  level.AddCharacter(*character);
  return character;
}

bool BuildScene(Scene& scene, bool fight) {
  scene.GetOrAddSystem<PhysicsWorld>();
  scene.GetOrAddSystem<AnimationSystem>();
  samples::LightStage(scene);
  samples::MainCamera(scene, glm::vec3{0.3f, 14.5f, -5.5f}, glm::vec3{58, 0, 0});

  Node* levelNode = scene.CreateNode("Level");
  auto* level = levelNode->AddComponent<game::LevelBase>();
  Node* spawned = scene.CreateNode("Spawned", levelNode);
  level->SetContent(nullptr, nullptr, spawned);
  Node* ground = scene.CreateNode("Ground", levelNode);
  ground->SetLayer(game::GameLayers::Ground);
  ground->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
  Node* floor = scene.CreateNode("Floor", ground);
  floor->SetLocalPosition({0, 0.5f, 0});
  floor->AddComponent<MeshRenderer>(primitives::Plane(60, 60, 1),
                                    Material::Make({0.47f, 0.50f, 0.55f, 1}, Shading::Lit, "Floor"));
  Node* crowdNode = scene.CreateNode("Crowd");
  game::CrowdFollowLink::SetCurrent(crowdNode->AddComponent<StandingCrowd>());
  using game::CharacterTeam;

  if (fight) {
    // Two guards with their cones toward three members, and one more pair off to the side.
    bool ok = Character(*level, "Characters/Guard.prefab", {-0.6f, 0, 6.0f}, 180, CharacterTeam::Enemy);
    ok = ok && Character(*level, "Characters/GuardBat.prefab", {0.9f, 0, 6.2f}, 190, CharacterTeam::Enemy);
    ok = ok && Character(*level, "Characters/Guard.prefab", {-3.0f, 0, 3.0f}, 150, CharacterTeam::Enemy);
    for (glm::vec3 at : {glm::vec3{-0.8f, 0, 4.4f}, glm::vec3{0.5f, 0, 4.6f}, glm::vec3{0.0f, 0, 3.8f},
                         glm::vec3{-2.4f, 0, 1.8f}})
      ok = ok && Character(*level, "Characters/Character.prefab", at, 0, CharacterTeam::Player);
    return ok;
  }

  // A sweeping gun at the back with a member in its cone; a spinning one on the left.
  bool ok = Put(levelNode, "Hazards/TurretSweep.prefab", {0.5f, 0, 8.5f}, 180);
  ok = ok && Character(*level, "Characters/Character.prefab", {0.2f, 0, 3.6f}, 0, CharacterTeam::Player);
  ok = ok && Put(levelNode, "Hazards/TurretSpin.prefab", {-3.5f, 0, 4.0f}, 60);
  // A gun sliding on its rail on the right, lobbing shells across the yard.
  ok = ok && Put(levelNode, "Hazards/TurretSlide.prefab", {3.8f, 0, 6.5f}, -90);
  // A blinking laser gate near the camera and a saw blade running along the left.
  ok = ok && Put(levelNode, "Hazards/LaserGate.prefab", {0.5f, 1, 1.0f}, 0);
  ok = ok && Put(levelNode, "Hazards/MovingBlade.prefab", {-2.0f, 0, 7.5f}, 90);
  level->Initialize();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = "out/turrets.png";
  GraphicsApi api = GraphicsApi::Gl33;
  bool fight = false;
  int frames = 40;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--gles")
      api = GraphicsApi::Gles30;
    else if (arg == "--fight")
      fight = true;
    else if (arg == "--frames" && i + 1 < argc)
      frames = std::stoi(argv[++i]);
    else
      path = arg;
  }
  PhysicsSettings::LoadProject();
  Scene scene;
  if (!BuildScene(scene, fight)) {
    Log::Error("turret_sample: the shipped templates did not load");
    return 1;
  }
  WindowDesc desc;
  desc.api = api;
  return RenderFramesToPng(scene, desc, frames, path) ? 0 : 1;
}
