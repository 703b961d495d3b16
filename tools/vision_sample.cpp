// vision_sample: a guard from the shipped template watching a yard with a wall across part
// of its cone, to look at: the translucent yellow cone stops at the wall; with --targeting a
// crowd member stands in plain view, the cone is red and the alert mark shows.
//   vision_sample [output file, default out/vision.png] [--targeting] [--gles]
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
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderWorld.h"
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

game::CharacterBase* Place(game::LevelBase& level, const std::string& path, glm::vec3 at, float yaw,
                           game::CharacterTeam team) {
  Ref<Template> templ = Resources::Load<Template>(path);
  if (!templ) return nullptr;
  Node* node = Clone(*templ, &level.GetNode(), at, glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
  auto* character = node ? node->GetComponent<game::CharacterBase>() : nullptr;
  if (!character) return nullptr;
  character->SetStartCharacterTeam(team);
  level.AddCharacter(*character);
  return character;
}

Node* Block(Scene& scene, Node* parent, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
  Node* node = scene.CreateNode("Wall", parent);
  node->SetPosition(at);
  node->AddComponent<BoxCollider>()->SetSize(size);
  node->AddComponent<MeshRenderer>(primitives::Box(size), Material::Make(color, Shading::Lit, "Wall"));
  return node;
}

bool BuildScene(Scene& scene, bool targeting) {
  scene.GetOrAddSystem<PhysicsWorld>();
  scene.GetOrAddSystem<AnimationSystem>();
  samples::LightStage(scene);

  // From behind and above the crowd's side, looking down at the yard.
  samples::MainCamera(scene, glm::vec3{0, 9.5f, -3.5f}, glm::vec3{55, 0, 0});

  Node* levelNode = scene.CreateNode("Level");
  auto* level = levelNode->AddComponent<game::LevelBase>();
  Node* ground = scene.CreateNode("Ground", levelNode);
  ground->SetLayer(game::GameLayers::Ground);
  ground->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
  Node* floor = scene.CreateNode("Floor", ground);
  floor->SetLocalPosition({0, 0.5f, 0});
  floor->AddComponent<MeshRenderer>(primitives::Plane(40, 40, 1),
                                    Material::Make({0.47f, 0.50f, 0.55f, 1}, Shading::Lit, "Floor"));
  // A wall across the right half of the guard's view, and a pillar on its left.
  glm::vec4 wallColor{0.70f, 0.53f, 0.31f, 1};
  Block(scene, levelNode, {0.9f, 1, 4.2f}, {0.5f, 2, 2.4f}, wallColor);
  Block(scene, levelNode, {0.4f, 1, 6.9f}, {0.6f, 2, 0.6f}, wallColor);

  Node* crowdNode = scene.CreateNode("Crowd");
  game::CrowdFollowLink::SetCurrent(crowdNode->AddComponent<StandingCrowd>());

  using game::CharacterTeam;
  // The guard looks along +x from the left of the yard.
  game::CharacterBase* guard = Place(*level, "Characters/Guard.prefab", {-2.2f, 0, 5.2f}, 90, CharacterTeam::Enemy);
  // Hidden behind the wall, and (when targeting) one in plain view.
  bool ok = guard && Place(*level, "Characters/Character.prefab", {2.0f, 0, 3.6f}, 270, CharacterTeam::Player);
  if (targeting) ok = ok && Place(*level, "Characters/Character.prefab", {-0.3f, 0, 6.0f}, 200, CharacterTeam::Player);
  ok = ok && Place(*level, "Characters/Character.prefab", {-0.6f, 0, 1.6f}, 20, CharacterTeam::Player);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = "out/vision.png";
  GraphicsApi api = GraphicsApi::Gl33;
  bool targeting = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--gles")
      api = GraphicsApi::Gles30;
    else if (arg == "--targeting")
      targeting = true;
    else
      path = arg;
  }
  PhysicsSettings::LoadProject();
  Scene scene;
  if (!BuildScene(scene, targeting)) {
    Log::Error("vision_sample: the character templates did not load");
    return 1;
  }
  WindowDesc desc;
  desc.api = api;
  return RenderFramesToPng(scene, desc, 30, path) ? 0 : 1;
}
