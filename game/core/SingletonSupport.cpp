#include "game/core/SingletonSupport.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace game {
namespace {

struct RegistryState {
  SingletonRegistry::TemplateSpawner spawner;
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

eng::Node* SingletonRegistry::SpawnTemplate(eng::Scene& scene, std::string_view path) {
  return State().spawner ? State().spawner(scene, path) : SpawnFromResources(scene, path);
}

eng::Node* SingletonRegistry::SpawnFromResources(eng::Scene& scene, std::string_view path) {
  // Most services have no template: look for the file first so that is not an error.
  std::string file = std::string(path) + ".prefab";
  std::error_code ignored;
  if (!eng::Resources::IsLoaded(file) &&
      !std::filesystem::is_regular_file(std::filesystem::path(eng::Resources::Root()) / file, ignored))
    return nullptr;
  eng::Ref<eng::Template> found = eng::Resources::Load<eng::Template>(file);
  if (!found) return nullptr;  // the loader has said what is wrong with it
  (void)scene;  // clones go to the current scene, the one the service is made in
  return eng::Clone(*found, nullptr);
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
