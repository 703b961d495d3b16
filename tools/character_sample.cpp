// character_sample: places the shipped character templates on a floor (a crowd member
// running, a free figure idling, a guard attacking, a big member, and one killed a moment
// ago lying as a ragdoll) and writes a screenshot, to look at.
//   character_sample [output file, default out/characters.png] [--gles]
#include <string>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "game/characters/AnimatorControllerBase.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CrowdFollowSource.h"
#include "game/characters/HealthComponent.h"
#include "game/core/LayerUtills.h"

#include "SampleStage.h"

namespace {

using namespace eng;

// A crowd that runs straight ahead, so its members play their run.
class RunningCrowd : public Component, public game::ICrowdFollowSource {
 public:
  // Slow, so the runners stay in the picture, but above the pace at which members show running.
  glm::vec3 MainPointVelocity() const override { return {0, 0, 0.6f}; }
  // This is the length of the velocity above, {0, 0, 0.6}. The two are separate overrides, so a
  // new pace has to be written in both.
  float MainPointSpeed() const override { return 0.6f; }
  glm::vec3 MainPointPosition() const override { return GetNode().Position(); }
  float RadiusZoneCharacters() const override { return 100.0f; }
  float VerticalAxis() const override { return 1.0f; }
  Event<>& OnDraggingEnd() override { return _end; }

 private:
  Event<> _end;
};

// Swings again and again, so the picture catches the guard mid-attack.
class KeepAttacking : public Component {
 public:
  explicit KeepAttacking(game::AnimatorControllerBase* animator) : _animator(animator) {}
  void OnFrame() override {
    // The counter goes up before the test, so the first frame brings no swing. With one call per
    // frame, swings start at frames 40 and 80, and the picture after 87 frames shows the second
    // one seven frames in.
    if (++_frames % 40 == 0 && _animator) _animator->PlayAttack();
  }

 private:
  Ref<game::AnimatorControllerBase> _animator;
  int _frames = 0;
};

// Clones the template without a parent, turned by yaw degrees about the vertical axis. Returns
// null when the template does not load, the clone fails or its root has no CharacterBase, so
// callers test the result.
game::CharacterBase* Place(Scene& scene, const std::string& path, glm::vec3 at, float yaw, game::CharacterTeam team) {
  Ref<Template> templ = Resources::Load<Template>(path);
  if (!templ) return nullptr;
  Node* node = Clone(*templ, nullptr, at, glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
  auto* character = node ? node->GetComponent<game::CharacterBase>() : nullptr;
  if (!character) return nullptr;
  // The team goes in before Initialize, so the figure already has its side when it sets itself up.
  character->SetStartCharacterTeam(team);
  character->Initialize();
  (void)scene;
  return character;
}

bool BuildScene(Scene& scene) {
  scene.GetOrAddSystem<PhysicsWorld>();
  scene.GetOrAddSystem<AnimationSystem>();
  samples::LightStage(scene);

  samples::MainCamera(scene, glm::vec3{0, 4.2f, -4.4f}, glm::vec3{34, 0, 0});

  Node* ground = scene.CreateNode("Ground");
  ground->SetLayer(game::GameLayers::Ground);
  ground->SetPosition({0, -0.5f, 0});
  // The box is 1 high and its node sits at -0.5, so its top is at height 0, where the figures are
  // placed. The floor plane, a child lifted by 0.5, lands at the same height, so the visible floor
  // matches the solid one.
  ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
  Node* floor = scene.CreateNode("Floor", ground);
  floor->SetLocalPosition({0, 0.5f, 0});
  floor->AddComponent<MeshRenderer>(primitives::Plane(40, 40, 1),
                                    Material::Make({0.93f, 0.86f, 0.72f, 1}, Shading::Lit, "Floor"));

  // Made current before the first Place, so the crowd is there when the figures initialize.
  Node* crowdNode = scene.CreateNode("Crowd");
  game::CrowdFollowLink::SetCurrent(crowdNode->AddComponent<RunningCrowd>());

  using game::CharacterTeam;
  // The && stops at the first of these three that fails. The guard and the fallen figure are still
  // tried, and the test below covers all five before a pointer is used.
  bool ok = Place(scene, "Characters/Character.prefab", {-0.75f, 0, 0.15f}, 0, CharacterTeam::Player) &&
            Place(scene, "Characters/BigCharacter.prefab", {-0.9f, 0, 2.1f}, 0, CharacterTeam::Player) &&
            Place(scene, "Characters/Character.prefab", {0.75f, 0, 1.2f}, 200, CharacterTeam::None);
  game::CharacterBase* guard = Place(scene, "Characters/Guard.prefab", {0.9f, 0, 3.1f}, 215, CharacterTeam::Enemy);
  game::CharacterBase* fallen = Place(scene, "Characters/Character.prefab", {0.0f, 0, -0.6f}, 60, CharacterTeam::Player);
  if (!ok || !guard || !fallen) return false;
  guard->GetNode().AddComponent<KeepAttacking>(guard->AnimatorController());
  // Normalizing keeps only the direction: {0.4, 0.2, 1} is about 1.095 long and becomes roughly
  // {0.37, 0.18, 0.91}, mostly along z.
  game::DamageInfo hit{100.0f, 0.015f, glm::normalize(glm::vec3(0.4f, 0.2f, 1))};
  hit.DamagedRigidbody = fallen->RootRigidbody();
  // The hit lands before the first frame runs, which leaves all 87 frames for the body to fall.
  fallen->GetHealthComponent()->TryDamage(hit);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = "out/characters.png";
  GraphicsApi api = GraphicsApi::Gl33;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--gles")
      api = GraphicsApi::Gles30;
    else
      path = arg;
  }
  // Loaded ahead of the scene, because templates name the project's own layers.
  PhysicsSettings::LoadProject();
  Scene scene;
  if (!BuildScene(scene)) {
    Log::Error("character_sample: the character templates did not load");
    return 1;
  }
  WindowDesc desc;
  desc.api = api;
  return RenderFramesToPng(scene, desc, 87, path) ? 0 : 1;
}
