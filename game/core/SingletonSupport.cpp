#include "game/core/SingletonSupport.h"

#include <cstdlib>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace game {
namespace {

struct RegistryState {
  SingletonRegistry::TemplateSpawner spawner;
  SingletonRegistry::AssetLoader loader;
  std::vector<void (*)()> resets;
};

RegistryState& State() {
  static RegistryState* state = new RegistryState();  // never destroyed: used from static teardown
  return *state;
}

}  // namespace

SceneBinding SceneBinding::ToCurrentScene() {
  eng::Scene* scene = eng::Scene::Current();
  if (!scene) return {};
  return {scene->GetOrAddSystem<SingletonScope>()->Token()};
}

void SingletonRegistry::SetTemplateSpawner(TemplateSpawner spawner) { State().spawner = std::move(spawner); }
void SingletonRegistry::SetAssetLoader(AssetLoader loader) { State().loader = std::move(loader); }

eng::Node* SingletonRegistry::SpawnTemplate(eng::Scene& scene, std::string_view path) {
  return State().spawner ? State().spawner(scene, path) : nullptr;
}

std::shared_ptr<eng::Object> SingletonRegistry::LoadAsset(std::string_view name) {
  return State().loader ? State().loader(name) : nullptr;
}

void SingletonRegistry::AddReset(void (*reset)()) {
  auto& resets = State().resets;
  for (auto* r : resets)
    if (r == reset) return;
  resets.push_back(reset);
}

void SingletonRegistry::ResetAll() {
  // A reset may destroy an instance whose destructor asks for another service.
  auto resets = State().resets;
  for (auto* reset : resets) reset();
}

void SingletonRegistry::FailNoScene(std::string_view typeName) {
  eng::Log::Error(std::string(typeName) +
                  ".Instance used with no live eng::Scene: create the scene before using services");
  std::abort();
}

}  // namespace game
