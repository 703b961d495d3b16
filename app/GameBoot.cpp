/*
 * Joins the app to the game in two ways: it fills a scene with what the game needs to start, and
 * it lets the autopilot see the running game through an adapter. The adapter copies the probed
 * level and screens into one view and hands out finished levels one at a time; both share the
 * player's level number. At start-up the game manager goes in last, because it creates the first
 * level on its first frame.
 */
#include "app/GameBoot.h"

#include "engine/content/Resources.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/StatisticsManager.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/screens/ScreenProbe.h"
#include "game/levels/LevelProbe.h"
#include "game/levels/LevelProgress.h"
#include "game/levels/LocationsSettings.h"
#include "game/levels/LevelsManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/LocalizationManager.h"

namespace app {
namespace {

// Answers the autopilot from the level the game has loaded.
class LevelAutopilotGame : public AutopilotGame {
 public:
  // Empty during an ad or with no level loaded. In play the autopilot then restarts its member
  // count, so a drop across the gap is not counted as lost, and asks UnplayableReason whether to
  // give up.
  std::optional<LevelView> CurrentLevel(eng::Scene&) override {
    // A full-screen ad covers the level: a press now would land on the ad, not start the level.
    if (const game::AdvertisementManager* ads = game::AdvertisementManager::TryGetInstance())
      if (ads->IsShowingFullscreenAd()) return std::nullopt;
    std::optional<game::LevelSnapshot> level = game::ProbeCurrentLevel();
    if (!level) return std::nullopt;
    // The player's level: one past the levels won so far, counted on from the last location.
    if (level->WaitingForStart) _playerLevel = game::StatisticsManager::Instance().CompletedLevelsCount() + 1;
    LevelView view;
    view.number = _playerLevel;
    view.name = level->LevelName;
    view.waitingForPress = level->WaitingForStart;
    view.playing = level->Playing;
    view.crowdPosition = level->CrowdPosition;
    view.crowdMembers = level->CrowdMembers;
    view.finishedCharacters = level->FinishedCharacters;
    view.hintPath = level->HintPath;
    // The autopilot chooses its taps from these rectangles, so a new button needs a line here as
    // well as a field in LevelView.
    game::ScreensSnapshot screens = game::ProbeScreens();
    view.startButton = screens.StartButton;
    view.dragArea = screens.DragArea;
    view.reviveButton = screens.ReviveButton;
    view.declineButton = screens.DeclineButton;
    view.takeButton = screens.TakeButton;
    view.offerSkipButton = screens.OfferSkipButton;
    view.shopButton = screens.ShopButton;
    view.shopCloseButton = screens.ShopCloseButton;
    view.shopView = screens.ShopView;
    view.shopCheapestAffordable = screens.ShopCheapestAffordable;
    view.ownsCoinSkin = screens.OwnsCoinSkin;
    view.wornSkin = screens.WornSkin;
    view.loseNextButton = screens.LoseNextButton;
    view.screensBlocked = screens.Blocked;
    view.rateStar = screens.RateStar;
    view.rateButton = screens.RateButton;
    view.privacyToggle = screens.PrivacyToggle;
    view.privacyAccept = screens.PrivacyAccept;
    view.idleCollect = screens.IdleCollect;
    view.videoReady = screens.VideoReady;
    view.mainCurrency = game::MainMoneyHandler::Instance().Balance();
    return view;
  }

  // Also empty before the manager exists, so the autopilot keeps waiting during start-up; a
  // non-empty text makes it give up for good.
  std::string UnplayableReason(eng::Scene&) override {
    game::LevelsManager* levels = game::LevelsManager::TryGetInstance();
    return levels ? levels->UnplayableReason() : std::string();
  }

  // Refills the queue only once it has run dry: if two levels finished since the last call, this
  // one returns the first and the next call the second.
  std::optional<LevelResult> TakeFinishedLevel(eng::Scene&) override {
    if (_pending.empty()) {
      game::LevelsManager* levels = game::LevelsManager::TryGetInstance();
      if (!levels) return std::nullopt;
      _pending = levels->TakeFinishedResults();
      if (_pending.empty()) return std::nullopt;
    }
    const game::LevelResultInfo info = _pending.front();
    _pending.pop_front();
    // The values follow LevelResult's field order. Its last three fields keep their defaults here;
    // the autopilot fills in the losses, the balance and, when it uses the shop, the skin.
    return LevelResult{_playerLevel,      info.LevelName, info.IsWin ? "win" : "lose",
                       info.FinishType,   info.PlayTime,  info.FinishedCharacters};
  }

 private:
  std::deque<game::LevelResultInfo> _pending;
  // Refreshed only while a level waits for its start and held during play, so a win does not shift
  // the number: with 4 levels won it is 5 until the next level waits.
  int _playerLevel = 0;
};

}  // namespace

void BootGame(eng::Scene& scene, const Options& options) {
  // The project's layer names and collision matrix, before anything joins the physics world.
  if (!eng::PhysicsSettings::LoadProject()) eng::Log::Error("Boot: the project's physics settings could not be loaded");
  scene.GetOrAddSystem<eng::PhysicsWorld>();
  if (options.level) {
    eng::Ref<game::LocationsSettings> locations =
        eng::Resources::Load<game::LocationsSettings>(game::LevelsManager::DefaultLocationsSettingsPath);
    if (locations) game::SetProgressToLevel(*locations, *options.level);
  }
  // The texts' language is chosen before any label exists.
  game::LocalizationManager::CreateIn(scene);
  // The start-up component brings the services up and creates the first level on its first frame.
  scene.CreateNode("GameManager")->AddComponent<game::GameManager>();
}

// Gives 0 when the settings cannot be loaded, a count that CheckAgainstContent reports as no
// levels.
int ShippedLevelCount() {
  eng::Ref<game::LocationsSettings> locations =
      eng::Resources::Load<game::LocationsSettings>(game::LevelsManager::DefaultLocationsSettingsPath);
  return locations ? locations->LevelsCount() : 0;
}

std::unique_ptr<AutopilotGame> MakeAutopilotGame() { return std::make_unique<LevelAutopilotGame>(); }

}  // namespace app
