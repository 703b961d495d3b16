#pragma once
// Whole-game runs for the integration tests: a fresh scene booted the way the app boots it,
// with a throwaway data folder and the shipped content.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/scene/TestWorld.h"
#include "game/core/GameManager.h"
#include "game/core/SingletonSupport.h"
#include "game/levels/LevelProgress.h"
#include "game/levels/LevelsManager.h"
#include "game/levels/LocationsSettings.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "game/screens/ScreenProbe.h"

namespace game::testing {

// One run of the game, from the player's saved progress or from a given level (as the app's
// --level does).
struct GameRun {
  explicit GameRun(int levelNumber = 0) {
    eng::PhysicsSettings::LoadProject();  // the project's layer table, as the app loads it at boot
    if (levelNumber > 0) {
      eng::Ref<LocationsSettings> locations =
          eng::Resources::Load<LocationsSettings>(LevelsManager::DefaultLocationsSettingsPath);
      if (locations) SetProgressToLevel(*locations, levelNumber);
    }
    world = std::make_unique<eng::TestWorld>();
    world->GetOrAddSystem<eng::PhysicsWorld>();
    world->CreateNode("GameManager")->AddComponent<GameManager>();
    world->Step(1);
  }
  ~GameRun() {
    SingletonRegistry::ResetAll();
    world.reset();
  }

  std::unique_ptr<eng::TestWorld> world;
};

// Presses what a player presses between levels, one tap (down, then up the next frame) at a
// time where the button is on screen: the menu's start, the win screen's take, the lose
// screen's next, the revive screen's decline (or its video button), the skin offer's no-thanks.
class ScreenTapper {
 public:
  explicit ScreenTapper(eng::Scene& scene) : _inject(eng::Input::Of(scene)) {}

  // True when it pressed or released this frame (the caller leaves the pointer alone then).
  bool Step(bool takeRevive = false) {
    if (_down) {
      _inject.PointerUp(_at);
      _down = false;
      _gap = 0;
      return true;
    }
    if (++_gap < 12) return false;
    ScreensSnapshot s = ProbeScreens();
    // The rate popup comes up over the win screen after ten minutes of play: a star, then rate.
    for (const auto& button : {s.RateButton, s.RateStar, takeRevive ? s.ReviveButton : s.DeclineButton, s.StartButton,
                               s.TakeButton, s.LoseNextButton, s.TutorialClose, s.OfferSkipButton})
      if (button) {
        _at = button->Center();
        _inject.PointerDown(_at);
        _down = true;
        return true;
      }
    return false;
  }

 private:
  eng::InputInjector _inject;
  glm::vec2 _at{0.0f};
  bool _down = false;
  int _gap = 100;
};

// A click on a screen's button, as the pointer would give it.
inline void Press(const eng::Ref<eng::Button>& button) {
  if (eng::Button* b = button.Get()) b->Press();
}

// Taps the menu's start button and steps until the game screen takes the drag.
inline bool StartLevel(eng::TestWorld& world) {
  ScreenTapper tapper(world);
  return world.StepUntil([&] {
    if (ProbeScreens().DragArea) return true;
    tapper.Step();
    return false;
  }, 600);
}

// How many levels the shipped locations hold, tutorial and regular; level numbers run 1..this.
inline int ShippedLevelsCount() {
  eng::Ref<LocationsSettings> locations =
      eng::Resources::Load<LocationsSettings>(LevelsManager::DefaultLocationsSettingsPath);
  return locations ? locations->LevelsCount() : 0;
}

// Each test plays in its own data folder, removed afterwards, .
class GameRunTest : public ::testing::Test {
 protected:
  GameRunTest() {
    _data = std::filesystem::temp_directory_path() /
            ("crowdlock-play-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    eng::DataFolder::SetOverride(_data);
    // Whatever the machine's locale, no privacy consent stands in the way of the runs.
    eng::Device::SetRegionOverride(std::string());
  }
  ~GameRunTest() override {
    eng::Device::SetRegionOverride(std::nullopt);
    eng::PhysicsLayers::Project() = eng::PhysicsLayers();  // back to a fresh table
    eng::Resources::UnloadAll();
    eng::DataFolder::ClearOverride();
    std::error_code ignored;
    std::filesystem::remove_all(_data, ignored);
  }

 private:
  std::filesystem::path _data;
};

}  // namespace game::testing
