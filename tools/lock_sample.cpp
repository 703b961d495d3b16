// lock_sample: each lock mini-game from its shipped template as the lock camera sees it, to look
// at: the simple lock with its pick turned and a pin risen, the electro lock with one plug in
// its socket, the fingerprint lock with its printed keys.
//   lock_sample simple|electro|fingerprint [output file, default out/lock_<kind>.png] [--gles]
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "game/locks/ElectroLockController.h"
#include "game/locks/FingerPrintLockController.h"
#include "game/locks/SimpleLockController.h"
#include "SampleStage.h"

namespace {

using namespace eng;

Node* PlaceLock(const std::string& path) {
  Ref<Template> templ = Resources::Load<Template>(path);
  if (!templ) return nullptr;
  return Clone(*templ, nullptr, {0, 1000, 0}, glm::quat(1, 0, 0, 0));
}

}  // namespace

int main(int argc, char** argv) {
  std::string kind = argc > 1 ? argv[1] : "simple";
  std::string path = "out/lock_" + kind + ".png";
  GraphicsApi api = GraphicsApi::Gl33;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--gles")
      api = GraphicsApi::Gles30;
    else
      path = arg;
  }
  PhysicsSettings::LoadProject();
  Scene scene;
  scene.GetOrAddSystem<PhysicsWorld>();
  scene.GetOrAddSystem<AnimationSystem>();
  samples::LightStage(scene);
  samples::MainCamera(scene, {0, 1000, -7.5f}, {0, 0, 0});

  static game::SimpleLockSettings simple;
  static game::ElectroLockSettings electro;
  static game::FingerPrintLockSettings prints;
  if (kind == "simple") {
    Node* node = PlaceLock("Locks/SimpleLock.prefab");
    auto* lock = node ? node->GetComponent<game::SimpleLockController>() : nullptr;
    if (!lock) return 1;
    simple.LockSetting = {{70, 14, 0.8f}, {170, 14, 0.8f}, {290, 14, 0.8f}};
    lock->SetSettings(simple);
    lock->LockInfos()[1].OpenTime = 0.3f;  // a pin part way up
    lock->PrepareLock();
  } else if (kind == "electro") {
    Node* node = PlaceLock("Locks/ElectroLock.prefab");
    auto* lock = node ? node->GetComponent<game::ElectroLockController>() : nullptr;
    if (!lock) return 1;
    electro.ConnectorTypes = {game::ConnectorType::Type1, game::ConnectorType::Type2, game::ConnectorType::Type3};
    for (auto t : {game::ConnectorType::Type1, game::ConnectorType::Type2, game::ConnectorType::Type3}) {
      std::string name = "Type" + std::to_string(int(t));
      electro.Settings.push_back({t, Resources::Load<MaterialAsset>("Locks/Socket" + name + "On.mat"),
                                  Resources::Load<MaterialAsset>("Locks/Socket" + name + "Off.mat")});
    }
    lock->SetSettings(electro);
    // The middle plug (Type1) carried into the top socket (which wants Type1).
    lock->Plugs()[1]->GetNode().SetPosition(lock->Sockets()[0]->GetNode().Position() - glm::vec3(0, 0, 0.1f));
  } else if (kind == "fingerprint") {
    Node* node = PlaceLock("Locks/FingerPrintLock.prefab");
    auto* lock = node ? node->GetComponent<game::FingerPrintLockController>() : nullptr;
    if (!lock) return 1;
    prints.NumbersCount = 3;
    lock->SetSettings(prints);
  } else {
    Log::Error("lock_sample: name simple, electro or fingerprint");
    return 1;
  }
  WindowDesc desc;
  desc.api = api;
  desc.width = 540;
  desc.height = 960;
  return RenderFramesToPng(scene, desc, 30, path) ? 0 : 1;
}
