// The local test ad network over the game, written to screenshots: the banner under the menu,
// a rewarded video two seconds into its countdown, an interstitial, and the notice shown
// when there is no video to be had. Run it per language
// to see the overlay's texts: `ads_sample out/ads --language zh`. Saves go to a temporary
// folder, so the player's progress is left alone.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiScreen.h"
#include "game/core/GameManager.h"
#include "game/core/StatisticsManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/BannerController.h"
#include "game/services/LocalizationManager.h"
#include "game/services/TestAdOverlay.h"

int main(int argc, char** argv) {
  std::string folder = "out/ads";
  std::string language = "en";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--language" && i + 1 < argc) {
      language = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: ads_sample [output-folder] [--language CODE]\n");
      return 2;
    } else {
      folder = arg;
    }
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::string saves = (std::filesystem::temp_directory_path() / "crowdlock-ads-sample-XXXXXX").string();
  if (!::mkdtemp(saves.data())) return 1;
  eng::DataFolder::SetOverride(saves);
  eng::Device::SetLanguageOverride(language);
  eng::LocalAdNetwork::SetAutoAnswerOverride(eng::AdAutoAnswer::Player);

  eng::WindowDesc desc;
  desc.hidden = true;
  desc.highDpi = false;
  eng::UiScreen::SetSize({static_cast<float>(desc.width), static_cast<float>(desc.height)});
  int code = 0;
  {
    eng::Scene scene;
    eng::PhysicsSettings::LoadProject();
    scene.GetOrAddSystem<eng::PhysicsWorld>();
    game::LocalizationManager::CreateIn(scene);
    scene.CreateNode("GameManager")->AddComponent<game::GameManager>();
    // Past the start-up lock; two levels won, so interstitials may show.
    game::StatisticsManager::Instance().SetCompletedLevelsCount(2);
    scene.Step(31 * 60, 1.0f / 60.0f);
    auto shot = [&](const char* name, int frames) {
      std::string path = folder + "/" + name + "_" + language + ".png";
      bool ok = eng::RenderFramesToPng(scene, desc, frames, path);
      std::printf("%s %s\n", ok ? "wrote" : "failed to write", path.c_str());
      if (!ok) code = 1;
    };

    game::BannerController::Instance().ShowBanner();
    shot("banner", 3);

    auto& ads = game::AdvertisementManager::Instance();
    ads.ShowVideo([](bool watched) { std::printf("rewarded answered %s\n", watched ? "watched" : "not watched"); },
                  "revive_screen");
    shot("rewarded", 120);
    scene.Step(4 * 60, 1.0f / 60.0f);
    shot("rewarded_done", 3);
    eng::LocalAdNetwork::SetAutoAnswerOverride(eng::AdAutoAnswer::Closed);
    scene.Step(31 * 60, 1.0f / 60.0f);
    eng::LocalAdNetwork::SetAutoAnswerOverride(eng::AdAutoAnswer::Player);
    ads.ShowInterstitial("finish_win_screen");
    shot("interstitial", 60);
    if (game::TestAdOverlay* overlay = game::TestAdOverlay::Find(scene)) overlay->PressClose();
    scene.Step(3 * 60, 1.0f / 60.0f);
    // Offline: the player is told why there is no video.
    eng::Device::SetNetworkReachableOverride(false);
    ads.ShowVideo(nullptr, "revive_screen");
    shot("no_internet", 30);
  }
  std::filesystem::remove_all(saves, error);
  return code;
}
