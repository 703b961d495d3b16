// make_skin_icons: draws the icon of every skin of the skin store from the skin itself: a
// shipped crowd figure wearing it, standing in its idle pose, drawn by a camera into a render
// texture on a transparent background, written to Skins/Icons/<id>.png, and the same figure
// as a flat silhouette to Skins/Icons/<id>_locked.png (the shop's locked look); these are the
// icon paths tools/make_skins.py gives the skins.
// Run after tools/make_skins.py:
//   make_skin_icons <assets folder> [--gles]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterObjectsSkinController.h"
#include "game/characters/CharacterSkinController.h"
#include "game/core/SingletonSupport.h"
#include "game/skins/DefaultSkinResourceHandler.h"

#include "SampleStage.h"

namespace {

using namespace eng;

constexpr int IconSize = 256;
constexpr int Supersample = 2;  // drawn larger and averaged down: smooth edges without MSAA

// Averages Supersample x Supersample blocks (alpha-weighted colour, so edges do not darken).
std::vector<uint8_t> Downsample(const std::vector<uint8_t>& big, int bigSize) {
  const int size = bigSize / Supersample;
  std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < Supersample; ++dy)
        for (int dx = 0; dx < Supersample; ++dx) {
          const uint8_t* p = &big[(static_cast<size_t>(y * Supersample + dy) * bigSize + (x * Supersample + dx)) * 4];
          float pa = p[3] / 255.0f;
          r += p[0] * pa;
          g += p[1] * pa;
          b += p[2] * pa;
          a += pa;
        }
      uint8_t* o = &out[(static_cast<size_t>(y) * size + x) * 4];
      o[0] = static_cast<uint8_t>(a > 0 ? r / a : 0);
      o[1] = static_cast<uint8_t>(a > 0 ? g / a : 0);
      o[2] = static_cast<uint8_t>(a > 0 ? b / a : 0);
      o[3] = static_cast<uint8_t>(a / (Supersample * Supersample) * 255.0f + 0.5f);
    }
  return out;
}

// The locked look: the figure's outline in one flat slate blue, readable on the dark panels.
std::vector<uint8_t> Silhouette(std::vector<uint8_t> pixels) {
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = 0x5A;
    pixels[i + 1] = 0x6C;
    pixels[i + 2] = 0xA0;
  }
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets;
  GraphicsApi api = GraphicsApi::Gl33;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--gles")
      api = GraphicsApi::Gles30;
    else if (arg == "--help" || !assets.empty()) {
      std::fprintf(stderr, "usage: make_skin_icons <assets folder> [--gles]\n");
      return 2;
    } else {
      assets = arg;
    }
  }
  if (assets.empty()) {
    std::fprintf(stderr, "usage: make_skin_icons <assets folder> [--gles]\n");
    return 2;
  }
  const std::filesystem::path resources = std::filesystem::path(assets) / "Resources";
  Resources::SetRoot(resources.string());
  PhysicsSettings::LoadProject();
  // The store is only read; any save it makes goes to a folder thrown away afterwards.
  std::filesystem::path scratch = std::filesystem::temp_directory_path() / "crowdlock-skin-icons";
  DataFolder::SetOverride(scratch);

  Scene scene;
  scene.GetOrAddSystem<PhysicsWorld>();
  scene.GetOrAddSystem<AnimationSystem>();
  samples::LightStage(scene);
  WindowDesc desc;
  desc.api = api;
  desc.width = 64;
  desc.height = 64;
  desc.hidden = true;
  desc.vsync = false;
  std::unique_ptr<Window> window = Window::Create(desc);
  if (!window) {
    Log::Error("make_skin_icons: no GL context");
    return 1;
  }
  Renderer* renderer = scene.GetOrAddSystem<Renderer>();
  if (!renderer->Attach(*window)) return 1;
  scene.SetRenderingEnabled(true);

  std::shared_ptr<RenderTexture> target = RenderTexture::Create(IconSize * Supersample, IconSize * Supersample, "Icon");
  Node* cameraNode = scene.CreateNode("IconCamera");
  cameraNode->SetPosition({0, 1.0f, 3.3f});
  cameraNode->LookAt({0, 0.72f, 0});
  auto* camera = cameraNode->AddComponent<Camera>();
  camera->SetFieldOfView(30);
  camera->SetClearMode(ClearMode::SolidColor);
  camera->SetClearColor({0, 0, 0, 0});
  camera->SetTargetTexture(target);

  Ref<Template> figure = Resources::Load<Template>("Characters/Character.prefab");
  if (!figure) return 1;
  auto& store = game::DefaultSkinResourceHandler::Instance();
  int written = 0, failed = 0;
  for (const auto& skinRef : store.AvailableSkins()) {
    game::DefaultSkinReward* skin = skinRef.Get();
    if (!skin) continue;
    // Three quarters from the front; a skin with something on the back shows its back.
    bool back = false;
    for (const game::ObjectSkinElement& element : skin->ObjectSkin().SkinElements)
      back = back || element.Type == game::SkinType::Kit;
    float yaw = back ? 145.0f : 25.0f;
    Node* node = Clone(*figure, nullptr, {0, 0, 0}, glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
    auto* character = node->GetComponent<game::CharacterBase>();
    // The crowd's colours under the skin, as a member wears it.
    character->SetStartCharacterTeam(game::CharacterTeam::Player);
    character->Initialize();
    if (auto* parts = node->GetComponent<game::CharacterSkinController>())
      if (!skin->SkinInfo().SkinElements.empty()) parts->SetSkin(&skin->SkinInfo(), true);
    if (auto* props = node->GetComponent<game::CharacterObjectsSkinController>()) props->SetSkin(&skin->ObjectSkin());
    for (int i = 0; i < 30; ++i) {
      window->ProcessEvents();
      scene.Step(1.0f / 60.0f);
    }
    std::vector<uint8_t> icon = Downsample(target->GetTexture()->Pixels(), IconSize * Supersample);
    const std::string id = skin->Id();
    bool ok = WritePng((resources / ("Skins/Icons/" + id + ".png")).string(), {IconSize, IconSize}, icon) &&
              WritePng((resources / ("Skins/Icons/" + id + "_locked.png")).string(), {IconSize, IconSize},
                       Silhouette(icon));
    (ok ? written : failed)++;
    character->Dispose();
    scene.Destroy(node);
    scene.Step(1.0f / 60.0f);
  }
  renderer->Detach();
  game::SingletonRegistry::ResetAll();
  DataFolder::ClearOverride();
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  std::printf("make_skin_icons: %d icons written, %d failed\n", written, failed);
  return failed == 0 && written > 0 ? 0 : 1;
}
