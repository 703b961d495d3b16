// meta_sample: boots the shipped game in a throwaway data folder with the device clock
// pinned, and writes one screenshot of each feature between the levels: the menu with its
// hub button, the hub with badges, daily rewards, daily missions, idle cards and the income
// popup after five hours away.
//   meta_sample [output folder, default out/meta] [--gles] [--language CODE] [--size WxH]
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiScreen.h"
#include "game/core/GameManager.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/economy/KeysCurrencyHandler.h"
#include "game/meta/MetaFeatures.h"
#include "game/meta/chests/ChestRoomScreen.h"
#include "game/meta/wheel/WheelScreen.h"
#include "game/meta/privacy/PrivacyPolicyManager.h"
#include "game/meta/rate/RateManager.h"
#include "game/meta/rate/RatePopup.h"
#include "game/meta/tuning/TuningMenu.h"
#include "engine/platform/SaveStore.h"
#include "engine/ui/Toggle.h"
#include "game/meta/daily/DailyRewardScreen.h"
#include "game/meta/hub/FeaturesHubScreen.h"
#include "game/meta/idle/IdleController.h"
#include "game/meta/idle/IdleScreens.h"
#include "game/meta/privacy/PrivacyPolicyPopup.h"
#include "game/meta/rewards/RewardPopups.h"
#include "game/meta/missions/DailyMissionManager.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "SampleShooter.h"

namespace {

using samples::Shooter;

// Drives one live scene through the feature screens in a fixed order, and state carries over from
// step to step: coins come before the idle card, the card before the clock jump, the keys before
// the chests. At each stop a screen is opened or a button pressed, frames are stepped so the
// change can play out, and then the shot is taken. The failures counted by the shooter decide the
// exit code. A null button is skipped, so the run goes on and only the pictures show that nothing
// was pressed.
void Press(eng::Button* button) {
  if (button) button->Press();
}

}  // namespace

int main(int argc, char** argv) {
  samples::SampleOptions options;
  options.folder = "out/meta";
  // Exit code 2 means the arguments were refused; nothing on disk has been touched here yet.
  if (!options.Parse(argc, argv, "meta_sample [output folder] [--gles] [--language CODE] [--size WxH]")) return 2;
  const std::filesystem::path& folder = options.folder;
  const eng::WindowDesc& desc = options.desc;
  const glm::vec2 Screen = options.screen;
  std::filesystem::path data = std::filesystem::temp_directory_path() / "crowdlock-meta-sample";
  // Clears what an interrupted earlier run may have left, so the game starts without old saves.
  std::filesystem::remove_all(data);
  // The overrides go in before the scene exists, so the game already sees them while it boots.
  eng::DataFolder::SetOverride(data);
  // A fixed morning keeps the daily features the same from run to run. The five hours added later
  // end at 15:00 on the same date, so no new day begins.
  eng::DeviceClock::SetOverride(*eng::DateTime::Parse("2027-01-02T10:00:00"));
  eng::UiScreen::SetSize(Screen);
  eng::PhysicsSettings::LoadProject();

  // Declared outside the block because the shooter and the scene are destroyed at its end.
  int failures = 0;
  {
    eng::Scene scene;
    eng::Input::Of(scene);
    scene.GetOrAddSystem<eng::PhysicsWorld>();
    scene.CreateNode("GameManager")->AddComponent<game::GameManager>();
    // Declared after the scene it refers to, so it is destroyed first.
    Shooter s{scene, folder, desc};
    // The game gets 40 steps to boot before its managers are asked for.
    s.Step(40);
    game::ScreensManager& screens = game::ScreensManager::Instance();
    game::MainMoneyHandler::Instance().AddResource(900);
    s.Step(10);
    s.Shot("menu");

    Press(screens.GetScreen<game::MenuScreen>()->_featuresButton.Get());
    s.Step(40);
    s.Shot("hub");

    game::FeaturesHubScreen::Open(game::HubFeatures::Daily);
    s.Step(40);
    s.Shot("daily");
    Press(screens.GetScreen<game::BaseDailyRewardScreen>()->claimButton.Get());
    s.Step(40);

    // A few wins' worth of progress, so the bars show.
    game::DailyMissionManager& missions = game::DailyMissionManager::Instance();
    // Adds just over half of each target: 10 gets 10 / 2 + 1 = 6. A target of 2 gets 2, which is
    // already the whole of it.
    for (game::DailyMissionBase* mission : missions.MissionsInOrder()) mission->AddValue(mission->TargetValue() / 2 + 1);
    game::FeaturesHubScreen::Open(game::HubFeatures::Missions);
    s.Step(40);
    s.Shot("missions");

    game::FeaturesHubScreen::Open(game::HubFeatures::Idle);
    s.Step(40);
    s.Shot("idle");
    game::IdleController& idle = game::IdleController::Instance();
    if (game::IdleCard* moneys = idle.CardOf(game::IdleTypes::IdleMoneys)) moneys->TryBuyCard();
    s.Step(10);
    s.Shot("idle_bought");
    // Back to the hub before the clock moves, so the next shot shows the badges that the five
    // hours bring.
    screens.ShowScreen<game::FeaturesHubScreen>();
    s.Step(40);
    eng::DeviceClock::Advance(5 * 3600);
    s.Step(40);
    s.Shot("hub_badges");
    game::FeaturesHubScreen::Open(game::HubFeatures::Idle);
    s.Step(60);
    s.Shot("idle_income");
    // Same popup, 260 steps after opening, taken before the collect button is pressed.
    s.Step(200);
    s.Shot("idle_income_collect");
    Press(screens.GetScreen<game::IdlePopUp>()->collectButton.Get());
    s.Step(30);
    screens.ShowScreen<game::FeaturesHubScreen>();
    s.Step(40);

    // Three keys, one for each chest pressed below.
    game::KeysCurrencyHandler::Instance().AddResource(3);
    game::FeaturesHubScreen::Open(game::HubFeatures::Chests);
    s.Step(40);
    s.Shot("chests");
    auto* room = screens.GetScreen<game::ChestRoomScreen>();
    // Presses elements 0, 1 and 2 without a step between them, so the room must have at least
    // three.
    for (int i = 0; i < 3; ++i) Press(room->_chestRoomElements[size_t(i)]->_button.Get());
    s.Step(40);
    s.Shot("chests_opened");
    Press(room->_noThanksButton.Get());
    s.Step(40);

    game::FeaturesHubScreen::Open(game::HubFeatures::Wheel);
    s.Step(40);
    s.Shot("wheel");
    auto* wheel = screens.GetScreen<game::WheelScreen>();
    wheel->TrySpin();
    // 50 steps catch the wheel turning; 400 more let it come to rest.
    s.Step(50);
    s.Shot("wheel_spinning");
    s.Step(400);
    s.Shot("wheel_stopped");
    // Closes the reward popup so it does not cover the later screens.
    screens.HidePopup(screens.GetScreen<game::RewardPopupChooseReward>());
    s.Step(30);

    // Stores 660 seconds of play before the rate popup is requested; the order matters if the
    // request is to see them.
    eng::SaveStore::Shared().Save<float>("IngameTimeSeconds", 11 * 60.0f);
    game::RateManager::Instance().TryShowRatePopup();
    s.Step(30);
    auto* rate = screens.GetScreen<game::RatePopup>();
    // Index 4 is the fifth star, counting from zero.
    Press(rate->Stars()[4]->_startButton.Get());
    s.Step(10);
    s.Shot("rate");
    screens.HidePopup(rate);
    s.Step(30);

    game::FeaturesHubScreen::Open(game::HubFeatures::Privacy);
    s.Step(40);
    s.Shot("privacy");
    screens.HidePopup(screens.GetScreen<game::PrivacyPolicyPopup>());
    s.Step(30);

    game::MarketingManager& tuning = game::MarketingManager::Instance();
    tuning.ShowPanel(true);
    s.Step(20);
    s.Shot("tuning");
    failures = s.failures;
    scene.SetPaused(true);
  }
  // Runs after the block has torn the game down, so messages logged on the way out are flushed
  // too, and the data folder goes only once nothing in the scene can still use it.
  eng::Log::Flush();
  std::filesystem::remove_all(data);
  std::printf("meta_sample: wrote %s (%d failures)\n", folder.string().c_str(), failures);
  return failures == 0 ? 0 : 1;
}
