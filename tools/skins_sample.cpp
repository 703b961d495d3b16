// skins_sample: boots the shipped game in a throwaway data folder with coins to spend and
// writes screenshots of the skin screens: the menu with its shop button, the shop, the random
// unlock mid-search and where it landed, the shop scrolled down, the menu's crowd in the skin
// bought, the win screen's progress bar and the offer of the won skin on a live figure.
//   skins_sample [output folder, default out/skins] [--gles] [--language CODE] [--size WxH]
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiScreen.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateManager.h"
#include "game/screens/ScreenProbe.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/skins/CommonProgressSkinScreen.h"
#include "game/skins/DefaultSkinResourceHandler.h"
#include "game/skins/ShopScreen.h"
#include "game/skins/ShopSkinButton.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "SampleShooter.h"

namespace {

using samples::Shooter;

}  // namespace

int main(int argc, char** argv) {
  samples::SampleOptions options;
  options.folder = "out/skins";
  if (!options.Parse(argc, argv, "skins_sample [output folder] [--gles] [--language CODE] [--size WxH]")) return 2;
  const std::filesystem::path& folder = options.folder;
  const eng::WindowDesc& desc = options.desc;
  const glm::vec2 Screen = options.screen;
  std::filesystem::path data = std::filesystem::temp_directory_path() / "crowdlock-skins-sample";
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
    s.Step(40);
    game::MainMoneyHandler::Instance().AddResource(3000);
    game::ScreensManager& screens = game::ScreensManager::Instance();
    s.Step(20);
    s.Shot("menu");

    eng::Node* shopButton = screens.GetScreen<game::MenuScreen>()->GetNode().FindChild("Content/Shop");
    if (shopButton) shopButton->GetComponent<eng::Button>()->Press();
    auto* shop = screens.GetScreen<game::ShopScreen>();
    s.StepUntil([&] { return shop->IsActive() && !shop->IsHiding(); }, 120);
    s.Step(30);
    if (game::ShopSkinButton* mint = shop->ButtonOf("mint")) shop->Tap(*mint);
    if (game::ShopSkinButton* gold = shop->ButtonOf("gold")) shop->Tap(*gold);  // one video of three
    s.StepUntil([] { return !game::ProbeScreens().Blocked; }, 900);
    s.Step(30);
    s.Shot("shop");

    shop->UnlockRandomClicked();
    s.Step(14);
    s.Shot("shop_random");
    s.StepUntil([&] { return !shop->IsSearching(); }, 600);
    s.Step(10);
    s.Shot("shop_random_landed");

    eng::Node* view = shop->GetNode().FindChild("Content/View");
    if (auto* scroll = view ? view->GetComponent<eng::ScrollView>() : nullptr) scroll->SetNormalizedPosition({0, 0.7f});
    s.Step(5);
    s.Shot("shop_scrolled");

    if (game::ShopSkinButton* boxer = shop->ButtonOf("boxer")) shop->Tap(*boxer);
    shop->CloseShop();
    s.Step(60);
    s.Shot("menu_after_shop");

    // A win with the progress skin four fifths of the way: the bar fills, then the offer.
    game::DefaultSkinReward* next = game::DefaultSkinResourceHandler::Instance().GetProgressSkin();
    if (next) next->Collect({next->Id(), {game::SkinGetType::PercentProgress, 80}}, false);
    game::LevelsManager& levels = game::LevelsManager::Instance();
    levels.StartLevel();
    s.Step(40);
    game::LevelBase* level = levels.CurrentLevel();
    level->SetFinishedCharactersCount(5);
    level->FinishLevel(true);
    auto* win = screens.GetScreen<game::FinishWinScreen>();
    s.StepUntil([&] { return win->IsActive() && !win->IsHiding(); }, 300);
    s.Step(100);
    s.Shot("win_progress");
    if (eng::Button* take = win->_nextButton.Get()) take->Press();
    auto* offer = screens.GetScreen<game::CommonProgressSkinScreen>();
    s.StepUntil([&] { return offer->IsActive() && !offer->IsHiding(); }, 900);
    s.Step(45);
    s.Shot("offer");
    failures = s.failures;
    scene.SetPaused(true);
  }
  eng::Log::Flush();
  std::filesystem::remove_all(data);
  std::printf("skins_sample: wrote %s (%d failures)\n", folder.string().c_str(), failures);
  return failures == 0 ? 0 : 1;
}
