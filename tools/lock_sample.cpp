// lock_sample: boots the shipped game at the first lock level in a throwaway data folder and runs
// each lock mini-game through its screens as a player meets them, writing one screenshot of each
// state: the tutorial, the lock in play, and its end. The simple lock is opened (its finish
// screen), the electro lock is skipped by video, the fingerprint lock has its prints read, a digit
// typed, then its countdown runs into the warning and out (the failure's finish screen).
//   lock_sample [output folder, default out/locks] [--gles] [--language CODE] [--size WxH]
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiScreen.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelProgress.h"
#include "game/levels/LevelsManager.h"
#include "game/levels/LocationsSettings.h"
#include "game/locks/ElectroLockController.h"
#include "game/locks/FingerPrintLockController.h"
#include "game/locks/LockController.h"
#include "game/locks/LockScreens.h"
#include "game/locks/SimpleLockController.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/ScreenProbe.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "SampleShooter.h"

namespace {

using samples::Shooter;

constexpr int FirstLockLevel = 19;

void Press(eng::Button* button) {
  if (button) button->Press();
}

glm::vec2 ScreenOf(eng::Scene& scene, const glm::vec3& world) {
  eng::Camera* camera = eng::Camera::Main(scene);
  return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(0.0f);
}

bool NoPopup(game::ScreensManager& screens) {
  for (const auto& popup : screens.ShowedPopups())
    if (popup && popup->IsActive()) return false;
  return true;
}

// The lock's own screen is up and the transition has gone.
bool LockScreenUp(game::ScreensManager& screens) {
  auto* screen = screens.GetCurrentScreen<game::LockScreenBase>();
  return screen && screen->IsActive() && !screen->IsHiding() && NoPopup(screens);
}

bool TutorialUp(game::ScreensManager& screens) {
  auto* tutorial = screens.GetScreen<game::TutorialScreen>();
  return tutorial && tutorial->IsActive() && !tutorial->IsHiding() && NoPopup(screens) &&
         game::ProbeScreens().TutorialClose.has_value();
}

}  // namespace

int main(int argc, char** argv) {
  samples::SampleOptions options;
  options.folder = "out/locks";
  if (!options.Parse(argc, argv, "lock_sample [output folder] [--gles] [--language CODE] [--size WxH]")) return 2;
  const glm::vec2 Screen = options.screen;
  // One folder per run, so runs for several languages can go side by side.
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("crowdlock-lock-sample-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  eng::DataFolder::SetOverride(data);
  eng::UiScreen::SetSize(Screen);
  eng::PhysicsSettings::LoadProject();
  if (eng::Ref<game::LocationsSettings> locations =
          eng::Resources::Load<game::LocationsSettings>(game::LevelsManager::DefaultLocationsSettingsPath))
    game::SetProgressToLevel(*locations, FirstLockLevel);

  // The doors keep their settings for as long as a lock runs; these stand in for them.
  static game::SimpleLockSettings simple;
  simple.GameTime = 25;
  simple.IsTutorial = true;
  simple.LockSetting = {{70, 14, 0.8f}, {170, 14, 0.8f}, {290, 14, 0.8f}};
  static game::ElectroLockSettings electro;
  electro.GameTime = 30;
  electro.IsTutorial = true;
  electro.ConnectorTypes = {game::ConnectorType::Type2, game::ConnectorType::Type3, game::ConnectorType::Type1};
  for (auto t : {game::ConnectorType::Type1, game::ConnectorType::Type2, game::ConnectorType::Type3}) {
    std::string name = "Type" + std::to_string(int(t));
    electro.Settings.push_back({t, eng::Resources::Load<eng::MaterialAsset>("Locks/Socket" + name + "On.mat"),
                                eng::Resources::Load<eng::MaterialAsset>("Locks/Socket" + name + "Off.mat")});
  }
  static game::FingerPrintLockSettings prints;
  prints.GameTime = 35;
  prints.IsTutorial = true;
  prints.NumbersCount = 3;

  int failures = 0;
  {
    eng::Scene scene;
    eng::Input::Of(scene);
    scene.GetOrAddSystem<eng::PhysicsWorld>();
    scene.CreateNode("GameManager")->AddComponent<game::GameManager>();
    Shooter s{scene, options.folder, options.desc};
    s.Step(40);
    game::ScreensManager& screens = game::ScreensManager::Instance();
    Press(screens.GetScreen<game::MenuScreen>()->_startButton.Get());
    s.StepUntil([] { return game::ProbeScreens().DragArea.has_value(); }, 120);
    s.Step(10);
    game::LockController* locks = game::LockController::OfCurrentLevel();
    if (!locks) {
      eng::Log::Error("lock_sample: level " + std::to_string(FirstLockLevel) + " has no lock controller");
      return 1;
    }
    eng::InputInjector inject(eng::Input::Of(scene));
    auto closeTutorial = [&] {
      s.StepUntil([&] { return TutorialUp(screens); }, 300);
      s.Step(30);
      Press(screens.GetScreen<game::TutorialScreen>()->_closeButton.Get());
      s.StepUntil([&] { return LockScreenUp(screens); }, 120);
    };
    auto backToLevel = [&] { s.StepUntil([&] { return !locks->IsRunning() && NoPopup(screens); }, 600); };

    // Simple lock: the pick in the first zone, its fill part way up; then opened.
    locks->OpeningSimpleLock([](bool) {}, simple);
    s.StepUntil([&] { return TutorialUp(screens); }, 300);
    s.Step(30);
    s.Shot("simple_tutorial");
    closeTutorial();
    if (auto* lock = dynamic_cast<game::SimpleLockController*>(locks->CurrentLockController())) {
      lock->TurnPick(70.0f - lock->CurrentAngle());
      s.Step(30);
      s.Shot("simple_play");
      lock->EndGame(true, false);
    }
    s.Step(20);
    s.Shot("simple_success");
    backToLevel();

    // Electro lock: one plug in its socket; then skipped by video.
    locks->OpeningElectroLock([](bool) {}, electro);
    s.StepUntil([&] { return TutorialUp(screens); }, 300);
    s.Step(30);
    s.Shot("electro_tutorial");
    closeTutorial();
    if (auto* lock = dynamic_cast<game::ElectroLockController*>(locks->CurrentLockController())) {
      lock->Plugs()[1]->GetNode().SetPosition(lock->Sockets()[0]->GetNode().Position() - glm::vec3(0, 0, 0.1f));
      s.Step(30);
      s.Shot("electro_play");
      if (auto* screen = screens.GetCurrentScreen<game::LockScreenBase>()) Press(screen->SkipButton());
      s.StepUntil([&] { return lock->IsEnded(); }, 600);
    }
    s.Step(6);
    s.Shot("electro_skip");
    backToLevel();

    // Fingerprint lock: the scanner over a print, the code typed in part, the warning, the failure.
    locks->OpeningFingerPrintLock([](bool) {}, prints);
    s.StepUntil([&] { return TutorialUp(screens); }, 300);
    s.Step(30);
    s.Shot("fingerprint_tutorial");
    closeTutorial();
    if (auto* lock = dynamic_cast<game::FingerPrintLockController*>(locks->CurrentLockController())) {
      bool down = false, scanShot = false;
      glm::vec2 finger{0.5f * Screen.x, 0.8f * Screen.y};
      for (const auto& key : lock->Buttons()) {
        if (!key || !key->IsTargetButton()) continue;
        glm::vec2 to = ScreenOf(scene, key->GetNode().Position());
        if (!down) {
          inject.PointerDown(finger);
          down = true;
        }
        for (int i = 1; i <= 20; ++i) {
          inject.PointerMove(finger + (to - finger) * (float(i) / 20.0f));
          s.Step(1);
        }
        finger = to;
        if (!scanShot) {
          s.Step(15);
          s.Shot("fingerprint_scan");
          scanShot = true;
        }
        s.StepUntil([&] { return !key->IsTargetButton(); }, 120);
      }
      if (down) inject.PointerUp(finger);
      s.Step(30);
      if (!lock->CurrentCode().empty()) {
        int digit = lock->CurrentCode()[0] - '0';
        glm::vec2 at = ScreenOf(scene, lock->Buttons()[digit - 1]->GetNode().Position());
        inject.PointerDown(at);
        s.Step(2);
        inject.PointerUp(at);
      }
      s.Step(90);
      s.Shot("fingerprint_typing");
      s.StepUntil([&] { return lock->GameTime() <= 6.0f; }, 60 * 60);
      s.Shot("fingerprint_warning");
      s.StepUntil([&] { return lock->IsEnded(); }, 60 * 10);
    }
    s.Step(20);
    s.Shot("fingerprint_failure");
    failures = s.failures;
    scene.SetPaused(true);
  }
  eng::Log::Flush();
  std::filesystem::remove_all(data);
  std::printf("lock_sample: wrote %s (%d failures)\n", options.folder.string().c_str(), failures);
  return failures == 0 ? 0 : 1;
}
