#include "app/GameLoop.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "app/Autopilot.h"
#include "app/GameBoot.h"
#include "app/LockPilot.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSdl.h"
#include "engine/content/Resources.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/SaveStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/platform/DeviceClock.h"
#include "game/meta/tuning/TuningMenu.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiScreen.h"

namespace app {
namespace {

constexpr float HeadlessStep = 1.0f / 60.0f;
// Frames a headless run without a budget or an autopilot plays before it ends.
constexpr long HeadlessDefaultFrames = 600;
// A headless run plays on the default portrait window's size.
constexpr glm::vec2 HeadlessScreen{540.0f, 960.0f};

void ConfigurePlatform(const Options& o, bool headless) {
  if (o.dataDir) eng::DataFolder::SetOverride(*o.dataDir);
  eng::Random::SeedShared(o.seed.value_or(1));
  if (o.clock) eng::DeviceClock::SetOverride(*eng::DateTime::Parse(*o.clock));
  game::MarketingManager::SetForced(o.tuning);
  eng::Device::SetHeadless(headless);
  if (o.language) eng::Device::SetLanguageOverride(*o.language);
  // Unless told, an autopilot with a window cannot close an ad: the network answers "watched".
  if (o.ads) eng::LocalAdNetwork::SetAutoAnswerOverride(eng::ParseAdAutoAnswer(*o.ads));
  else if (o.autoplay) eng::LocalAdNetwork::SetAutoAnswerOverride(eng::AdAutoAnswer::Watched);
  eng::AudioSystem::SetDefaultDeviceChoice(headless ? eng::AudioDeviceChoice::Null
                                                    : eng::AudioDeviceChoice::Auto);
}

eng::WindowDesc DescFor(const Options& o, bool hidden) {
  eng::WindowDesc desc;
  // The browser has WebGL2, which is GL ES 3.0.
  desc.api = o.gles || eng::BrowserPage::InBrowser() ? eng::GraphicsApi::Gles30 : eng::GraphicsApi::Gl33;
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
  long budget = o.frames.value_or(pilot ? -1 : HeadlessDefaultFrames);
  for (long frame = 1;; ++frame) {
    if (pilot) pilot->BeforeFrame(scene, HeadlessScreen);
    scene.Step(HeadlessStep);
    if (budget >= 0 && frame >= budget) break;
    if (pilot && pilot->Finished()) break;
  }
  return pilot && pilot->GaveUp() ? 1 : 0;
}

// A run in the browser ends after Play has returned: what Play's scope would have destroyed
// is kept here until then, in Play's order (the autopilot before the scene).
struct BrowserRunLeft {
  std::unique_ptr<eng::Scene> scene;
  std::unique_ptr<AutopilotGame> pilotGame;
  std::unique_ptr<Autopilot> pilot;
  std::unique_ptr<LockPilot> lockPilot;
};
BrowserRunLeft* gBrowserRunLeft = nullptr;

void EndInBrowser(eng::Scene& scene, int code);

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
  // A hidden page is a phone app sent to the background: its pause hooks save, now.
  eng::BrowserPage::OnHiddenChanged([&scene](bool hidden) { scene.SetPaused(hidden); });
  // In the browser the autopilot plays in the headless run's fixed steps, so that its lines
  // are the desktop's for the same seed whatever the page's frame rate.
  const bool fixedStep = eng::BrowserPage::InBrowser() && pilot;
  // The frames own what they count. In the browser they run after this call has returned
  // and its stack is gone: they hold the options by value and the scene, the window and the
  // autopilot (all on the heap) by reference.
  using ClockType = std::chrono::steady_clock;
  auto step = [&scene, &window, o, pilot, fixedStep, frame = 0L, last = ClockType::now()]() mutable {
    ++frame;
    if (!window.ProcessEvents(scene)) return false;
    auto now = ClockType::now();
    float dt = fixedStep ? HeadlessStep : std::chrono::duration<float>(now - last).count();
    last = now;
    if (pilot) pilot->BeforeFrame(scene, eng::UiScreen::Size());
    scene.Step(dt);
    return !FrameBudgetSpent(o, frame, pilot);
  };
  int code = 0;
  eng::BrowserPage::RunFrames(std::move(step), [&scene, renderer, pilot, &code] {
    renderer->Detach();
    const int result = pilot && pilot->GaveUp() ? 1 : 0;
    // In the browser `code` and the callers are gone: the run ends here.
    if (eng::BrowserPage::InBrowser()) return EndInBrowser(scene, result);
    code = result;
  });
  return code;
}

// The scene's whole life: built, played, and gone before RunGame's shutdown step.
int Play(const Options& o, bool headless, eng::Window* window) {
  if (headless || o.screenshot) eng::UiScreen::SetSize(HeadlessScreen);
  // On the heap: in the browser the frames use the scene after this call has returned.
  auto ownedScene = std::make_unique<eng::Scene>();
  eng::Scene& scene = *ownedScene;
  eng::Input::Of(scene);
  eng::AudioSystem* audio = nullptr;
  {
    eng::LibraryChatterMute quiet;  // the sound library's device probing
    audio = scene.GetOrAddSystem<eng::AudioSystem>();
  }
  // Before the game boots, so the capture holds its first sound (the music starts at boot).
  if (o.audioCapture && !audio->StartCapture(*o.audioCapture)) {
    std::fprintf(stderr, "crowdlock: --audio-capture: cannot write %s\n", o.audioCapture->c_str());
    return 1;
  }
  BootGame(scene, o);

  std::unique_ptr<AutopilotGame> pilotGame;
  std::unique_ptr<Autopilot> pilot;
  std::unique_ptr<LockPilot> lockPilot;
  if (o.autoplay) {
    pilotGame = MakeAutopilotGame();
    pilot = std::make_unique<Autopilot>(*pilotGame, o.levels.value_or(0), stdout,
                                         o.autoplayStraight ? Autopilot::Steering::Straight
                                                            : Autopilot::Steering::FollowHints,
                                         o.reviveTake ? Autopilot::Revive::Take : Autopilot::Revive::Decline);
    lockPilot = std::make_unique<LockPilot>(o.locks);
    pilot->SetLockPilot(lockPilot.get());
    if (o.shopBuyCheapest) pilot->SetShop(Autopilot::Shop::BuyCheapest);
  }

  int code = 0;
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
    eng::LibraryChatterMute quiet;  // the video library's display probing
    // The renderer logs the file it wrote.
    code = eng::RenderFramesToPng(scene, DescFor(o, true), frames, *o.screenshot) ? 0 : 1;
  } else if (headless) {
    code = RunHeadless(scene, o, pilot.get());
  } else {
    Autopilot* runPilot = pilot.get();
    // In the browser the frames end after Play has returned; the end of the run deletes what
    // they use (EndInBrowser).
    if (eng::BrowserPage::InBrowser())
      gBrowserRunLeft = new BrowserRunLeft{std::move(ownedScene), std::move(pilotGame), std::move(pilot),
                                           std::move(lockPilot)};
    code = RunWindowed(scene, *window, o, runPilot);
  }
  // However the run ends (a closed window, a frame budget, the autopilot done), it ends as
  // a phone app's would: paused, so play time and progress are saved by the pause hooks.
  scene.SetPaused(true);
  audio->StopCapture();
  return code;
}

// A fresh data folder for a session whose saves are not kept; removed with all it holds.
class ThrowawayFolder {
 public:
  ThrowawayFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "crowdlock-session-XXXXXX").string();
    if (!error && ::mkdtemp(pattern.data())) _path = pattern;
  }
  ~ThrowawayFolder() {
    std::error_code error;
    if (!_path.empty()) std::filesystem::remove_all(_path, error);
  }
  ThrowawayFolder(const ThrowawayFolder&) = delete;
  ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

  // Empty when no folder could be made.
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// What the run leaves behind is written while the platform is still whole: the assets (and
// the analytics back ends they own) go now rather than among the process's static
// destructors, and the saves get a last chance at the disk.
void ShutDown() {
  eng::Resources::UnloadAll();
  eng::SaveStore::Shared().Flush();
  eng::Log::Flush();
}

// In the browser RunWindowed never returns (the page runs the frames): what Play and RunGame
// do after it is done here when the frames end.
void EndInBrowser(eng::Scene& scene, int code) {
  eng::BrowserPage::OnHiddenChanged(nullptr);
  scene.SetPaused(true);
  scene.GetOrAddSystem<eng::AudioSystem>()->StopCapture();
  delete gBrowserRunLeft;  // the autopilot, then the scene
  gBrowserRunLeft = nullptr;
  ShutDown();
  eng::BrowserPage::Ended(code);
}

}  // namespace

int RunGame(const Options& options) {
  eng::Log::SetVerbose(options.verbose);
  if (options.level) {
    if (std::string problem = CheckAgainstContent(options, ShippedLevelCount()); !problem.empty()) {
      std::fprintf(stderr, "crowdlock: %s\n", problem.c_str());
      return 2;
    }
  }
  Options o = options;
  // Starting at a chosen level must not overwrite the player's progress unless asked.
  std::optional<ThrowawayFolder> throwaway;
  if (o.level && !o.keepProgress) {
    throwaway.emplace();
    if (throwaway->Path().empty()) {
      std::fprintf(stderr, "crowdlock: no temporary folder for the --level session could be made\n");
      return 1;
    }
    o.dataDir = throwaway->Path().string();
    std::fprintf(stderr, "crowdlock: level %d in a throwaway session: nothing is saved (--keep-progress saves)\n",
                 *o.level);
  }
  bool headless = o.headless;
  std::unique_ptr<eng::Window> window;
  if (!headless && !o.screenshot) {
    // A window that nobody can see would leave the game running for ever.
    std::string noDisplay = eng::Device::NoDisplayReason();
    if (noDisplay.empty()) {
      eng::LibraryChatterMute quiet;  // the video library's display probing
      window = eng::Window::Create(DescFor(o, false));
      if (!window) noDisplay = "no window could be opened";
      else if (noDisplay = eng::Device::NoDisplayReason(); !noDisplay.empty()) window.reset();
    }
    if (!window) {
      headless = true;
      std::string how = "playing headless";
      if (!o.frames && !o.autoplay)
        how += " for " + std::to_string(HeadlessDefaultFrames) + " frames (--autoplay plays the levels)";
      std::fprintf(stderr, "crowdlock: no display (%s): %s\n", noDisplay.c_str(), how.c_str());
    }
  }
  ConfigurePlatform(o, headless || o.screenshot.has_value());
  int code = Play(o, headless, window.get());
  ShutDown();
  return code;
}

}  // namespace app
