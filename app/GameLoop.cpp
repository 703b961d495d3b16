#include "app/GameLoop.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

#include <glm/vec2.hpp>

#include "app/Autopilot.h"
#include "app/GameBoot.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSdl.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiScreen.h"

namespace app {
namespace {

constexpr float HeadlessStep = 1.0f / 60.0f;
// A headless run plays on the default portrait window's size.
constexpr glm::vec2 HeadlessScreen{540.0f, 960.0f};

void ConfigurePlatform(const Options& o, bool headless) {
  if (o.dataDir) eng::DataFolder::SetOverride(*o.dataDir);
  eng::Random::SeedShared(o.seed.value_or(1));
  eng::Device::SetHeadless(headless);
  eng::AudioSystem::SetDefaultDeviceChoice(headless ? eng::AudioDeviceChoice::Null
                                                    : eng::AudioDeviceChoice::Auto);
}

eng::WindowDesc DescFor(const Options& o, bool hidden) {
  eng::WindowDesc desc;
  desc.api = o.gles ? eng::GraphicsApi::Gles30 : eng::GraphicsApi::Gl33;
  desc.hidden = hidden;
  return desc;
}

// True when the loop should stop after this frame.
bool FrameBudgetSpent(const Options& o, long frame, const Autopilot* pilot) {
  if (o.frames && frame >= *o.frames) return true;
  return pilot && pilot->Finished();
}

int RunHeadless(eng::Scene& scene, const Options& o, Autopilot* pilot) {
  // Without a frame budget or an autopilot a headless run would never end.
  long budget = o.frames.value_or(pilot ? -1 : 600);
  for (long frame = 1;; ++frame) {
    if (pilot) pilot->BeforeFrame(scene, HeadlessScreen);
    scene.Step(HeadlessStep);
    if (budget >= 0 && frame >= budget) break;
    if (pilot && pilot->Finished()) break;
  }
  return 0;
}

int RunWindowed(eng::Scene& scene, eng::Window& window, const Options& o, Autopilot* pilot) {
  auto* renderer = scene.GetOrAddSystem<eng::Renderer>();
  if (!renderer->Attach(window)) return 1;
  eng::Input& input = eng::Input::Of(scene);
  window.AddEventListener([&input](const void* event) { eng::FeedSdlEvent(input, event); });
  eng::ConnectSdlTextInput(input);
  scene.SetRenderingEnabled(true);
  // Characters far from the camera write their pose every other frame; headless runs never do.
  eng::FarSampling far;
  far.viewer = [&scene](glm::vec3& at) {
    eng::Camera* camera = eng::Camera::Main(scene);
    if (camera) at = camera->GetNode().Position();
    return camera != nullptr;
  };
  scene.GetOrAddSystem<eng::AnimationSystem>()->SetFarSampling(std::move(far));
  using ClockType = std::chrono::steady_clock;
  auto last = ClockType::now();
  for (long frame = 1;; ++frame) {
    if (!window.ProcessEvents(scene)) break;
    auto now = ClockType::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (pilot) pilot->BeforeFrame(scene, eng::UiScreen::Size());
    scene.Step(dt);
    if (FrameBudgetSpent(o, frame, pilot)) break;
  }
  renderer->Detach();
  return 0;
}

}  // namespace

int RunGame(const Options& o) {
  bool headless = o.headless;
  std::unique_ptr<eng::Window> window;
  if (!headless && !o.screenshot) {
    window = eng::Window::Create(DescFor(o, false));
    if (!window) {
      std::fprintf(stderr, "crowdlock: no display could be opened: playing headless\n");
      headless = true;
    }
  }
  ConfigurePlatform(o, headless || o.screenshot.has_value());

  if (headless || o.screenshot) eng::UiScreen::SetSize(HeadlessScreen);
  eng::Scene scene;
  eng::Input::Of(scene);
  scene.GetOrAddSystem<eng::AudioSystem>();
  BootGame(scene, o);

  std::unique_ptr<AutopilotGame> pilotGame;
  std::unique_ptr<Autopilot> pilot;
  if (o.autoplay) {
    pilotGame = MakeAutopilotGame();
    pilot = std::make_unique<Autopilot>(*pilotGame, o.levels.value_or(0));
  }

  if (o.screenshot) {
    int frames = static_cast<int>(o.frames.value_or(60));
    if (pilot) {
      // Let the autopilot play most of the frames headless, then render the last ones.
      for (int i = 0; i + 2 < frames; ++i) {
        pilot->BeforeFrame(scene, HeadlessScreen);
        scene.Step(HeadlessStep);
      }
      frames = 2;
    }
    bool ok = eng::RenderFramesToPng(scene, DescFor(o, true), frames, *o.screenshot);
    if (ok) std::printf("wrote %s\n", o.screenshot->c_str());
    return ok ? 0 : 1;
  }
  if (headless) return RunHeadless(scene, o, pilot.get());
  return RunWindowed(scene, *window, o, pilot.get());
}

}  // namespace app
