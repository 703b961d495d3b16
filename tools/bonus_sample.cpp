// bonus_sample: boots the shipped game in a throwaway data folder and writes screenshots of
// the hub's bonus level: the hub with its bonus button, the run under way with the location
// strip, the first level's tutorial hint and the markers (the finish's marker pinned with its
// arrow when the finish is moved off to the side and behind the camera, for the pictures),
// the reward meter sweeping and stopped, and the menu after.
//   bonus_sample [output folder, default out/bonus] [--gles] [--language CODE]
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceClock.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiScreen.h"
#include "game/core/GameManager.h"
#include "game/core/StatisticsManager.h"
#include "game/skins/ProgressSkinTypes.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/levels/common/CommonLevel.h"
#include "game/levels/common/CommonLevelsManager.h"
#include "game/meta/bonus/BonusLevelScreens.h"
#include "game/meta/hub/FeaturesHubScreen.h"
#include "game/meta/markers/WorldObjectConnector.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"

namespace {

constexpr glm::vec2 Screen{540.0f, 960.0f};

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder = "out/bonus";
  eng::WindowDesc desc;
  desc.hidden = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--gles") desc.api = eng::GraphicsApi::Gles30;
    else if (arg == "--language" && i + 1 < argc) eng::Device::SetLanguageOverride(argv[++i]);
    else folder = arg;
  }
  std::filesystem::create_directories(folder);
  std::filesystem::path data = std::filesystem::temp_directory_path() / "crowdlock-bonus-sample";
  std::filesystem::remove_all(data);
  eng::DataFolder::SetOverride(data);
  eng::DeviceClock::SetOverride(*eng::DateTime::Parse("2027-01-02T10:00:00"));
  eng::UiScreen::SetSize(Screen);
  eng::PhysicsSettings::LoadProject();

  int failures = 0;
  {
    eng::Scene scene;
    eng::Input::Of(scene);
    scene.GetOrAddSystem<eng::PhysicsWorld>();
    scene.CreateNode("GameManager")->AddComponent<game::GameManager>();
    auto step = [&](int frames) {
      for (int i = 0; i < frames; ++i) scene.Step(1.0f / 60.0f);
    };
    auto shot = [&](const std::string& name) {
      if (!eng::RenderFramesToPng(scene, desc, 1, (folder / (name + ".png")).string())) ++failures;
    };
    step(40);
    game::ScreensManager& screens = game::ScreensManager::Instance();
    if (auto* menu = screens.GetScreen<game::MenuScreen>(); menu && menu->_featuresButton) menu->_featuresButton->Press();
    step(40);
    shot("hub");

    game::FeaturesHubScreen::Open(game::HubFeatures::Bonus);
    step(90);
    shot("bonus_start");
    // The finger held a little right of the middle: the crowd runs on and bears right.
    eng::InputInjector inject(eng::Input::Of(scene));
    const glm::vec2 press(0.5f * Screen.x, 0.35f * Screen.y);
    inject.PointerDown(press);
    step(1);
    inject.PointerMove(press + glm::vec2(0.0f, 60.0f));
    step(150);
    shot("bonus_midplay");
    inject.PointerMove(press + glm::vec2(-60.0f, 20.0f));
    step(60);
    shot("bonus_turned");
    // The finish moved far to the right, then behind the camera, and back: its marker pinned
    // to the border with the arrow towards it.
    game::CommonLevel* level = game::CommonLevel::Current();
    auto* goals = level ? level->GetWorldObjectConnector<game::TransformWorldObjectConnector>(game::WorldObjectConnectorTypes::Default) : nullptr;
    eng::Node* finish = goals && !goals->CurrentTargets().empty() && goals->CurrentTargets()[0] ? &goals->CurrentTargets()[0]->GetNode() : nullptr;
    if (finish) {
      const glm::vec3 home = finish->Position();
      glm::vec3 crowd(0.0f);
      if (game::LevelBase* base = game::LevelsManager::Instance().CurrentLevel())
        if (eng::Node* node = base->GetNode().FindChild("Crowd")) crowd = node->Position();
      finish->SetPosition(glm::vec3(crowd.x + 40.0f, 0.0f, crowd.z + 6.0f));
      step(30);
      shot("bonus_marker_side");
      finish->SetPosition(glm::vec3(-6.0f, 0.0f, crowd.z - 25.0f));
      step(30);
      shot("bonus_marker_behind");
      finish->SetPosition(home);
      step(30);
    } else {
      std::printf("bonus_sample: no finish marker target\n");
      ++failures;
    }
    inject.PointerMove(press + glm::vec2(0.0f, 60.0f));
    auto* reward = screens.GetScreen<game::BonusRewardScreen>();
    for (int i = 0; i < 60 * 60 && reward && !reward->IsActive(); ++i) step(1);
    inject.PointerUp(press);
    step(20);
    shot("bonus_meter");
    if (reward) reward->StopMeter();
    step(20);
    shot("bonus_meter_stopped");
    if (reward) reward->Claim();
    step(120);
    shot("bonus_back_in_menu");

    // A player three wins in: the win screen's hint towards the bonus level shows.
    game::StatisticsManager::Instance().SetCompletedLevelsCount(3);
    screens.ShowScreen<game::FinishWinScreen>(std::make_shared<game::FinishWinScreenInfo>());
    step(90);
    shot("win_with_bonus_hint");
  }
  std::printf("bonus_sample: screenshots in %s, %d failed\n", folder.string().c_str(), failures);
  return failures == 0 ? 0 : 1;
}
