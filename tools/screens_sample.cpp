// screens_sample: boots the shipped game in a throwaway data folder and walks it through
// its screens, writing one screenshot of each: the menu, the settings popup, the game
// screen mid-level with its counters and a message, the revive countdown, the win screen
// with coins in flight, the lose screen, the transition mid-wipe and a tutorial.
//   screens_sample [output folder, default out/screens] [--gles] [--no-video] [--language CODE]
//                  [--size WxH]
// (--no-video: the test ad network never has a video, so the video buttons stay hidden)
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/LocalAdNetwork.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiScreen.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/screens/ScreenProbe.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "SampleShooter.h"

namespace {

using samples::Shooter;

// Plays two rounds, one won and one lost, and takes its pictures on the way. Step runs a fixed
// number of frames to reach a chosen moment of an animation, while StepUntil waits for a state of
// the game and gives up after a frame limit. Rounds start through the menu's own button but are
// ended by calling FinishLevel, so the outcome does not depend on play. Before the next start the
// level must be waiting again and the screens unblocked. An empty button reference is skipped.
void Press(const eng::Ref<eng::Button>& button) {
  if (eng::Button* b = button.Get()) b->Press();
}

}  // namespace

int main(int argc, char** argv) {
  samples::SampleOptions options;
  options.folder = "out/screens";
  // The callback claims only --no-video and returns false for other arguments. The ad override is
  // therefore set during parsing, well before the game boots.
  if (!options.Parse(argc, argv, "screens_sample [output folder] [--gles] [--no-video] [--language CODE] [--size WxH]", [](const std::string& arg) {
        if (arg != "--no-video") return false;
        eng::LocalAdNetwork::SetAutoAnswerOverride(eng::AdAutoAnswer::Unavailable);
        return true;
      })) return 2;
  const std::filesystem::path& folder = options.folder;
  const eng::WindowDesc& desc = options.desc;
  const glm::vec2 Screen = options.screen;
  std::filesystem::path data = std::filesystem::temp_directory_path() / "crowdlock-screens-sample";
  std::filesystem::remove_all(data);
  eng::DataFolder::SetOverride(data);
  eng::UiScreen::SetSize(Screen);
  eng::PhysicsSettings::LoadProject();

  int failures = 0;
  {
    eng::Scene scene;
    eng::Input::Of(scene);
    scene.GetOrAddSystem<eng::PhysicsWorld>();
    scene.CreateNode("GameManager")->AddComponent<game::GameManager>();
    Shooter s{scene, folder, desc};
    // Stays null until the game has had 40 steps to boot; only then is the manager asked for.
    game::ScreensManager* screens = nullptr;
    s.Step(40);
    screens = &game::ScreensManager::Instance();
    s.Shot("menu");

    screens->ShowPopup<game::SettingsScreen>();
    s.Step(20);
    s.Shot("settings");
    // Takes the settings away again so the start button is pressed on an uncovered menu.
    screens->HidePopup<game::SettingsScreen>();
    s.Step(20);

    game::LevelsManager& levels = game::LevelsManager::Instance();
    Press(screens->GetScreen<game::MenuScreen>()->_startButton);
    // The drag area appearing is the sign that the round accepts a finger. The result of the wait
    // is not checked, so after 120 frames the run carries on regardless.
    s.StepUntil([] { return game::ProbeScreens().DragArea.has_value(); }, 120);
    s.Step(10);
    eng::InputInjector inject(eng::Input::Of(scene));
    // Holds a finger at half the width and 0.35 of the height, for example (540, 672) on a 1080 x
    // 1920 screen. It stays down until after the shot, and the release uses the same point, so
    // there is no drag.
    inject.PointerDown({0.5f * Screen.x, 0.35f * Screen.y});
    s.Step(100);
    levels.InvokeGameInfo(game::GameInfoType::FailureOpenCardDoor);
    // A short wait, so the message is caught while it is still showing.
    s.Step(12);
    s.Shot("hud");
    inject.PointerUp({0.5f * Screen.x, 0.35f * Screen.y});

    auto offer = std::make_shared<game::ReviveScreenShowInfo>();
    // The answer is dropped, so skipping the revive does not settle the round here; FinishLevel
    // below does.
    offer->Callback = [](bool) {};
    auto* revive = screens->ShowScreen<game::ReviveScreen>(offer);
    s.Step(90);
    s.Shot("revive");
    Press(revive->_skipButton);
    s.Step(30);

    screens->ShowScreen<game::GameScreen>();
    s.Step(20);
    game::LevelBase* level = levels.CurrentLevel();
    // Set before finishing, so the level ends with six characters counted.
    level->SetFinishedCharactersCount(6);
    level->FinishLevel(true);
    auto* win = screens->GetScreen<game::FinishWinScreen>();
    // Both tests are needed: a screen on its way out can still be active.
    s.StepUntil([&] { return win->IsActive() && !win->IsHiding(); }, 300);
    s.Step(30);
    s.Shot("win");
    Press(win->_nextButton);
    // 36 frames after the press the coins are still in flight.
    s.Step(36);
    s.Shot("win_coins");
    s.StepUntil([&] { return levels.IsWaitingForStart() && !game::ProbeScreens().Blocked; }, 600);
    s.Step(20);

    Press(screens->GetScreen<game::MenuScreen>()->_startButton);
    s.Step(40);
    // The level is fetched again, since the earlier pointer belongs to the round already won.
    levels.CurrentLevel()->FinishLevel(false);
    auto* lose = screens->GetScreen<game::FinishLoseScreen>();
    s.StepUntil([&] { return lose->IsActive() && !lose->IsHiding(); }, 300);
    s.Step(30);
    s.Shot("lose");
    Press(lose->_nextButton);
    // Only 10 frames, to catch the wipe part way; the wait below then lets it finish before the
    // tutorial opens.
    s.Step(10);
    s.Shot("transition");
    s.StepUntil([&] { return levels.IsWaitingForStart() && !game::ProbeScreens().Blocked; }, 600);

    auto tutorial = std::make_shared<game::TutorialShowInfo>();
    tutorial->Type = game::TutorialType::OpenSimpleLock;
    screens->ShowScreen<game::TutorialScreen>(tutorial);
    s.Step(140);
    s.Shot("tutorial");
    // Copied out while the shooter still exists.
    failures = s.failures;
    scene.SetPaused(true);
  }
  eng::Log::Flush();
  // Removed only after the scene is gone, so nothing in it can still be using the folder.
  std::filesystem::remove_all(data);
  std::printf("screens_sample: wrote %s (%d failures)\n", folder.string().c_str(), failures);
  return failures == 0 ? 0 : 1;
}
