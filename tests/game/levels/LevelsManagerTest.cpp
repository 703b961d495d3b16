/*
 * Runs the levels manager through whole rounds of play against content files written for the test,
 * and checks the effects outside it: statistics, save files, analytics events, lighting, fog and
 * time scale. The usual path is WriteLevels, Manager().CreateLevel(), Press() and FinishLevel().
 * Finishing counts the result and moves the place at once, but the finished level stays in the
 * scene until another one is created. Events are read back from the file the game writes, and
 * progress from the save store's files. The last test reads the level manager's real template
 * instead of written content.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "game/core/GameStateManager.h"
#include "game/core/SingletonSupport.h"
#include "game/core/StatisticsManager.h"
#include "game/core/TimeManager.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/levels/LocationsSettings.h"
#include "tests/game/levels/LevelsTestWorld.h"

namespace game::testing {
namespace {

// One line of the analytics file. The parameters are kept in an ordered JSON value because the
// order in which they were written is checked as well, through the key list in order.
struct SentEvent {
  std::string name;
  nlohmann::ordered_json params;
  std::vector<std::string> order;
};

class LevelsManagerTest : public LevelsTest {
 protected:
  // The content is written before a test touches a manager, so the analytics manager finds this
  // prefab and its file back end when it is created.
  LevelsManagerTest() {
    // Analytics through the game's own manager and its file back end, read back from the file.
    folders.Write("Prefabs/AnalyticsManager.prefab", R"({"name": "AnalyticsManager", "components": [
        {"type": "AnalyticsManager", "_availableAnalytics": ["Settings/Metrics.asset"]}]})");
    folders.Write("Settings/Metrics.asset", R"({"type": "MetricsAnalyticsSettings", "_fileName": "events.jsonl"})");
    std::filesystem::create_directories(eng::DataFolder::Path());
  }

  // Reads the whole file anew on each call, so the result reflects the events written so far. If
  // the file is not there yet the stream gives no lines and the list is empty.
  std::vector<SentEvent> Events() {
    std::vector<SentEvent> events;
    std::ifstream in(eng::DataFolder::Path() / "events.jsonl");
    for (std::string line; std::getline(in, line);) {
      // An empty string is not valid JSON and would make the parser throw.
      if (line.empty()) continue;
      auto json = nlohmann::ordered_json::parse(line);
      SentEvent sent{json["event"].get<std::string>(), json["parameters"], {}};
      for (auto it = sent.params.begin(); it != sent.params.end(); ++it) sent.order.push_back(it.key());
      events.push_back(sent);
    }
    return events;
  }

  // Every location's levels point at small level templates named after the entry.
  void WriteLevels(const std::vector<int>& tutorial, const std::vector<int>& regular, bool fog = true) {
    // Names locations T0, T1 and R0, R1, and their levels R0_0, R0_1 and so on; the tests
    // recognise levels by these names. The two vectors hold the number of levels per location.
    std::string tutorials, regulars;
    auto location = [&](const std::string& name, int levels, int index) {
      std::string entries;
      for (int i = 0; i < levels; ++i) {
        std::string level = name + "_" + std::to_string(i);
        folders.Write("Levels/" + level + ".prefab",
                      R"({"name": ")" + level + R"(", "components": [{"type": "LevelBase"}]})");
        entries += (i ? "," : "") + std::string(R"({"LevelTemplateAsset": "Levels/)") + level + R"(.prefab"})";
      }
      // The shade marks the location: index 0 gives 0.1, index 1 gives 0.2. It goes into the red
      // of the ambient colour and the blue of the sky's top, so the lighting tells which location
      // is in force.
      float shade = 0.1f * static_cast<float>(index + 1);
      return R"({"LocationName": ")" + name + R"(", "EnvironmentColor": [)" + std::to_string(shade) +
             ", 0.5, 0.5, 1], " + R"("FogConfiguration": {"IsFog": )" + (fog ? "true" : "false") +
             R"(, "Color": [0.9, 0.8, 0.7, 1], "Mode": "Linear", "Start": 11, "End": 77},)" +
             R"("SkyboxMaterial": {"Top": [0.1, 0.2, )" + std::to_string(shade) + R"(, 1]}, "LocationLevels": [)" +
             entries + "]}";
    };
    // One index runs through the tutorial locations and on into the regular ones, so no two
    // locations of a test have the same shade.
    int index = 0;
    for (size_t i = 0; i < tutorial.size(); ++i)
      tutorials += (i ? "," : "") + location("T" + std::to_string(i), tutorial[i], index++);
    for (size_t i = 0; i < regular.size(); ++i)
      regulars += (i ? "," : "") + location("R" + std::to_string(i), regular[i], index++);
    folders.Write("Settings/LocationsSettings.asset", R"({"type": "LocationsSettings", "_tutorialLocationInfos": [)" +
                                                          tutorials + R"(], "_locationInfos": [)" + regulars + "]}");
  }

  // Sets the same short times for win, loss and revive: a delay of 0.5, a scale of 0.2 and a
  // switch of 0 seconds, which lets a test see 0.2 straight after a finish. Tests write their
  // content files before the first call.
  LevelsManager& Manager() {
    LevelsManager& manager = LevelsManager::Instance();
    manager.SetTimeInfos({0.5f, {0.2f, 0.0f}}, {0.5f, {0.2f, 0.0f}}, {0.5f, {0.2f, 0.0f}});
    return manager;
  }
  GameState State() { return GameStateManager::Instance().GetGameState(); }
  // The node carries the template's name with "(Clone)" added. Without a current level the result
  // is empty, so it can be used while waiting for one.
  std::string LevelName() {
    LevelBase* level = LevelsManager::Instance().CurrentLevel();
    return level ? level->GetNode().Name() : "";
  }
  std::optional<SentEvent> Last(const std::string& name) {
    std::vector<SentEvent> events = Events();
    // Walks backwards to find the newest event of that name. The test comes before the decrement,
    // so an empty list ends the loop at once although the index is unsigned.
    for (size_t i = events.size(); i-- > 0;)
      if (events[i].name == name) return events[i];
    return std::nullopt;
  }
  // What the menu's start button does (these scenes carry no screens).
  void Press() {
    LevelsManager::Instance().StartLevel();
    world.Step(1);
  }
};

TEST_F(LevelsManagerTest, CreateLevelBuildsTheCurrentLevelLightsTheSceneAndShowsTheMenu) {
  WriteLevels({2}, {3});
  int menuShown = 0;
  // There are no screens in this scene, so the hook stands in for the menu and counts how often it
  // is asked for.
  LocalGameStateManager::Local()->ShowMenuScreen = [&] { ++menuShown; };
  Manager().CreateLevel();

  EXPECT_EQ(LevelName(), "T0_0(Clone)");
  EXPECT_EQ(State(), GameState::Menu);
  EXPECT_EQ(menuShown, 1);
  const eng::RenderSettings& render = eng::RenderWorld::Of(world).Settings();
  // T0 is the first location and has shade 0.1, seen here in the ambient colour and below in the
  // sky.
  EXPECT_FLOAT_EQ(render.ambient.x, 0.1f);
  ASSERT_TRUE(render.sky);
  EXPECT_EQ(render.sky->GetShading(), eng::Shading::GradientSky);
  EXPECT_FLOAT_EQ(render.sky->Sky().top.z, 0.1f);
  EXPECT_TRUE(render.fog.enabled);
  EXPECT_FLOAT_EQ(render.fog.start, 11.0f);
  EXPECT_FLOAT_EQ(render.fog.end, 77.0f);

  CurrentLevelAnalyticsInfo info = LevelsManager::Instance().CurrentLevelAnalytics();
  EXPECT_EQ(info.LevelNumber, 1);
  EXPECT_EQ(info.LevelName, "t0_0");
  // The count includes the start still to come: nothing has been started, yet it is 1, the same
  // number level_start sends after the press.
  EXPECT_EQ(info.LevelCount, 1);
  EXPECT_EQ(info.LevelLoop, 1);
}

TEST_F(LevelsManagerTest, FogOffLeavesTheOtherFogSettingsAsTheyWere) {
  WriteLevels({}, {1}, /*fog=*/false);
  // A reference into the live settings, so the checks after CreateLevel see what the level manager
  // changed. The file holds a start of 11 even with fog off, and finding 3 afterwards shows that
  // it was not applied.
  eng::FogSettings& fog = eng::RenderWorld::Of(world).Settings().fog;
  fog.enabled = true;
  fog.start = 3.0f;
  fog.density = 0.3f;
  Manager().CreateLevel();
  EXPECT_FALSE(fog.enabled);
  EXPECT_FLOAT_EQ(fog.start, 3.0f);
  EXPECT_FLOAT_EQ(fog.density, 0.3f);
}

TEST_F(LevelsManagerTest, StartingTheLevelStartsTheMatchAndSendsLevelStart) {
  WriteLevels({}, {2});
  Manager().CreateLevel();
  // Frames alone must not start the match; it waits in the menu for StartLevel.
  world.Step(2);
  EXPECT_EQ(State(), GameState::Menu);
  Press();
  EXPECT_EQ(State(), GameState::Game);
  EXPECT_EQ(StatisticsManager::Instance().StartedLevelsCount(), 1);
  EXPECT_TRUE(LevelsManager::Instance().CurrentLevel()->IsMatchStarted());
  std::optional<SentEvent> start = Last("level_start");
  ASSERT_TRUE(start);
  // The whole key list is compared, so a parameter added, dropped or moved fails here.
  EXPECT_EQ(start->order, (std::vector<std::string>{"level_number", "level_name", "level_count", "level_diff",
                                                    "level_loop", "level_random", "level_type", "game_mode"}));
  EXPECT_EQ(start->params.at("level_count").get<int>(), StatisticsManager::Instance().StartedLevelsCount());
  EXPECT_EQ(start->params.at("level_diff"), "default");
  EXPECT_EQ(start->params.at("level_random"), false);
}

TEST_F(LevelsManagerTest, AWinCountsSlowsTimeReportsAndTheNextLevelFollowsWhenAsked) {
  WriteLevels({}, {2});
  Manager().CreateLevel();
  Press();
  LevelBase* level = LevelsManager::Instance().CurrentLevel();
  // Set before the finish, because the result handed to the listener below carries this number.
  level->SetFinishedCharactersCount(3);
  std::vector<LevelResultInfo> results;
  eng::Subscription heard = LevelsManager::Instance().OnLevelResult.Add([&](const LevelResultInfo& r) { results.push_back(r); });
  // The counting, the slow motion, the event and the result all happen inside this call; the
  // checks below run without a frame in between.
  level->FinishLevel(true);

  EXPECT_EQ(StatisticsManager::Instance().BattlesCount(), 1);
  EXPECT_EQ(StatisticsManager::Instance().CompletedLevelsCount(), 1);
  // The place is already at R0_1 while R0_0 is still the level in the scene.
  // CreateLevelBehindTransition later builds from this index.
  EXPECT_EQ(StatisticsManager::Instance().CurrentLocationLevelIndex(), 1);
  EXPECT_FLOAT_EQ(TimeManager::Instance().CurrentValue(), 0.2f);
  std::optional<SentEvent> finish = Last("level_finish");
  ASSERT_TRUE(finish);
  ASSERT_EQ(finish->order.size(), 12u);
  EXPECT_EQ(finish->order[8], "progress");
  EXPECT_EQ(finish->params.at("progress"), 100);
  EXPECT_EQ(finish->params.at("result"), "win");
  EXPECT_EQ(finish->params.at("finish_type"), "win");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].LevelName, "R0_0");
  EXPECT_EQ(results[0].FinishedCharacters, 3);

  // The slow motion ends with the result; the level stays until the win screen moves on.
  world.Step(240);
  EXPECT_FLOAT_EQ(TimeManager::Instance().CurrentValue(), 1.0f);
  EXPECT_EQ(LevelName(), "R0_0(Clone)");
  LevelsManager::Instance().CreateLevelBehindTransition();  // no transition here: at once
  ASSERT_TRUE(world.StepUntil([&] { return LevelName() == "R0_1(Clone)"; }, 2));
  EXPECT_EQ(State(), GameState::Menu);
  // Taking the results also empties the store, so a second call finds nothing and a result cannot
  // be handed out twice.
  EXPECT_EQ(LevelsManager::Instance().TakeFinishedResults().size(), 1u);
  EXPECT_TRUE(LevelsManager::Instance().TakeFinishedResults().empty());
}

TEST_F(LevelsManagerTest, AReportedEndPaysNothingByItself) {
  // The win screen pays when the player takes the coins; reporting the end pays nothing.
  WriteLevels({}, {9});
  for (bool isWin : {true, false}) {
    // A new level in each round, since a level's end counts once. After the win this is R0_1, and
    // nine levels leave plenty of room.
    Manager().CreateLevel();
    Press();
    MainMoneyHandler& money = MainMoneyHandler::Instance();
    const int32_t before = money.Balance();
    LevelBase* level = LevelsManager::Instance().CurrentLevel();
    level->SetFinishedCharactersCount(3);
    level->FinishLevel(isWin);
    // Long enough for the slow motion to run out, so a payment made at its end would be caught
    // too.
    world.Step(240);
    EXPECT_EQ(money.Balance(), before);
  }
}

TEST_F(LevelsManagerTest, ALossRebuildsTheSameLevelAndOnlyTheBattleIsCounted) {
  WriteLevels({}, {2});
  Manager().CreateLevel();
  Press();
  LevelsManager::Instance().CurrentLevel()->FinishLevel(false);
  EXPECT_EQ(Last("level_finish")->params.at("result"), "lose");
  EXPECT_EQ(Last("level_finish")->params.at("finish_type"), "default_lose");
  world.Step(60);
  LevelsManager::Instance().CreateLevelBehindTransition();  // the lose screen's next button
  ASSERT_TRUE(world.StepUntil([&] { return State() == GameState::Menu; }, 300));
  // The level index stayed at 0, so building the current level gives R0_0 again as a new object.
  EXPECT_EQ(LevelName(), "R0_0(Clone)");
  EXPECT_EQ(StatisticsManager::Instance().BattlesCount(), 1);
  EXPECT_EQ(StatisticsManager::Instance().CompletedLevelsCount(), 0);
  EXPECT_EQ(StatisticsManager::Instance().CurrentLocationLevelIndex(), 0);

  Press();  // the rebuilt level's start counts again
  EXPECT_EQ(StatisticsManager::Instance().StartedLevelsCount(), 2);
  // Starts are counted per attempt, so the count is 2 although the player is still on the first
  // level.
  EXPECT_EQ(LevelsManager::Instance().CurrentLevelAnalytics().LevelCount, 2);
}

TEST_F(LevelsManagerTest, ALevelThatReportsItsEndTwiceIsCountedOnce) {
  WriteLevels({}, {3});
  Manager().CreateLevel();
  Press();
  LevelBase* level = LevelsManager::Instance().CurrentLevel();
  eng::LogCapture log;
  level->FinishLevel(true);
  // A repeat of the same outcome and then the opposite one: both must be turned away with a
  // warning. If the second win counted, the index would be 2 and R0_1 would be skipped.
  level->FinishLevel(true);
  level->FinishLevel(false);
  EXPECT_EQ(StatisticsManager::Instance().CompletedLevelsCount(), 1);
  EXPECT_EQ(StatisticsManager::Instance().BattlesCount(), 1);
  EXPECT_EQ(StatisticsManager::Instance().CurrentLocationLevelIndex(), 1);  // no level skipped
  EXPECT_EQ(LevelsManager::Instance().TakeFinishedResults().size(), 1u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "reported its end again"));
  int finishes = 0;
  // The comparison adds 1 for each matching event, so the file itself proves that one finish was
  // sent.
  for (const SentEvent& e : Events()) finishes += e.name == "level_finish";
  EXPECT_EQ(finishes, 1);
}

TEST_F(LevelsManagerTest, AfterTheLastRegularLevelTheFirstRegularLevelComesBackInTheNextLoop) {
  // The total is 3 + 3 tutorial levels and 5 + 5 + 5 regular ones, 21 in all.
  WriteLevels({3, 3}, {5, 5, 5});
  // The 21st level (last of the last regular location) has just been won.
  StatisticsManager::Instance().SetCompletedLevelsCount(21);
  // Location indices run through both lists: 0 and 1 are the tutorials and 4 is R2. Level index 5
  // is one past R2's last level, the state a win leaves behind.
  StatisticsManager::Instance().SetCurrentLocationIndex(4);
  StatisticsManager::Instance().SetCurrentLocationLevelIndex(5);
  Manager().CreateLevel();
  EXPECT_EQ(LevelName(), "R0_0(Clone)");
  // The index goes on to 5 instead of returning to 2. Less the two tutorials that is 3, which
  // wraps round the three regular locations to R0.
  EXPECT_EQ(StatisticsManager::Instance().CurrentLocationIndex(), 5);
  CurrentLevelAnalyticsInfo info = LevelsManager::Instance().CurrentLevelAnalytics();
  // The level's own number comes back, 6 tutorial levels + 1 = 7, and the loop below tells this
  // visit from the first.
  EXPECT_EQ(info.LevelNumber, 7);
  EXPECT_EQ(info.LevelLoop, 2);
  EXPECT_EQ(LevelsManager::Instance().GetLocationsSettings()->LevelsCount(), 21);
}

TEST_F(LevelsManagerTest, CreatingAGivenLevelWhoseIndexIsUsedUpMovesToTheCurrentLocation) {
  WriteLevels({}, {1, 2});
  LocationsSettings* settings = Manager().GetLocationsSettings();
  StatisticsManager::Instance().SetCurrentLocationLevelIndex(1);  // the one level of R0 was won
  // Points into the settings' own list, so the location and the level handed over belong together.
  LevelInfo* chosen = &settings->LocationInfos()[0].LocationLevels[0];
  LevelsManager::Instance().CreateLevel(chosen, &settings->LocationInfos()[0]);
  // The indices move on and the lighting follows R1, but the level asked for is built.
  EXPECT_EQ(StatisticsManager::Instance().CurrentLocationIndex(), 1);
  EXPECT_EQ(LevelName(), "R0_0(Clone)");
  // The ambient red of 0.2 is R1's shade, 0.1 * 2; R0 would have given 0.1.
  EXPECT_FLOAT_EQ(eng::RenderWorld::Of(world).Settings().ambient.x, 0.2f);
}

TEST_F(LevelsManagerTest, ATemplateWithoutALevelIsReportedAndNoLevelIsMade) {
  // A valid template with a node but no components, so it loads and is built before the lack of a
  // level is noticed.
  folders.Write("Levels/Broken.prefab", R"({"name": "Broken"})");
  folders.Write("Settings/LocationsSettings.asset",
                R"({"type": "LocationsSettings", "_locationInfos": [{"LocationLevels": [{"LevelTemplateAsset": "Levels/Broken.prefab"}]}]})");
  eng::LogCapture log;
  Manager().CreateLevel();
  // Gives the rejected copy a frame to be destroyed before the search for it below.
  world.Step(1);
  EXPECT_EQ(LevelsManager::Instance().CurrentLevel(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "has no LevelBase"));
  EXPECT_EQ(world.Find("Broken(Clone)"), nullptr);
  // The only level is broken: nothing can be played, and the game says so.
  EXPECT_EQ(LevelsManager::Instance().UnplayableReason(),
            "nothing can be played: no level can be built (the last one tried: 'Levels/Broken.prefab')");
}

// The saved progress as the store holds it in the given file (the main file or its backup).
struct SavedProgress {
  // Three values that must change together, compared as one so that a half-written update cannot
  // pass.
  int32_t completed, location, level;
  bool operator==(const SavedProgress&) const = default;
};
// Parsing is told not to throw, so a file that is absent or cannot be read gives {0, 0, 0}, the
// same as one in which the three keys were not saved.
SavedProgress ReadProgress(const std::string& file) {
  std::ifstream in(eng::DataFolder::Path() / "saves" / file);
  nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
  auto value = [&](const char* key) { return saved.contains(key) ? saved[key]["value"].get<int32_t>() : 0; };
  return {value("completed_levels_count"), value("current_location_index"), value("current_location_level_index")};
}

TEST_F(LevelsManagerTest, EachProgressUpdateReachesTheDiskAsOneWrite) {
  // The version before the last write stays as the backup: after one write per update it is
  // the state before the update, never half of it (a count without its level index, or a
  // level index reset without the next location).
  WriteLevels({}, {1, 2});
  Manager().CreateLevel();
  Press();
  LevelsManager::Instance().CurrentLevel()->FinishLevel(true);
  // The win raises the completed count and the level index in one write. Two writes would leave a
  // backup of {1, 0, 0} or {0, 0, 1} instead of the state before the win.
  EXPECT_EQ(ReadProgress("SaveFile.es3"), (SavedProgress{1, 0, 1}));
  EXPECT_EQ(ReadProgress("SaveFile.es3.bak"), (SavedProgress{0, 0, 0}));

  LevelsManager::Instance().CreateLevel();  // R0 is used up: on to R1
  EXPECT_EQ(LevelName(), "R1_0(Clone)");
  // Moving on changes two values at once, location 0 to 1 and level 1 to 0, and the backup again
  // holds the whole state from before.
  EXPECT_EQ(ReadProgress("SaveFile.es3"), (SavedProgress{1, 1, 0}));
  EXPECT_EQ(ReadProgress("SaveFile.es3.bak"), (SavedProgress{1, 0, 1}));
}

TEST_F(LevelsManagerTest, LevelsThatCannotBeBuiltAreSkippedToTheNextThatCanAndSaidByName) {
  WriteLevels({}, {4, 2});
  const std::filesystem::path levels = std::filesystem::path(eng::Resources::Root()) / "Levels";
  folders.Write("Levels/R0_1.prefab", R"({"name": "R0_1", "compo)");                  // truncated
  std::filesystem::remove(levels / "R0_2.prefab");                                     // missing
  folders.Write("Levels/R0_3.prefab", std::string(100000, '[') + std::string(100000, ']'));  // too deep
  // Starts on the first broken level. R0_0 is intact but already behind the player, so the search
  // must go forward through three failures to R1_0 and not back.
  StatisticsManager::Instance().SetCurrentLocationLevelIndex(1);
  eng::LogCapture log;
  Manager().CreateLevel();
  EXPECT_EQ(LevelName(), "R1_0(Clone)");
  // Three separate messages are expected, each naming the level that failed and the one tried
  // next, so the chain can be followed in the log.
  for (const char* said : {"level 'Levels/R0_1.prefab' cannot be built; skipped to 'Levels/R0_2.prefab'",
                           "level 'Levels/R0_2.prefab' cannot be built; skipped to 'Levels/R0_3.prefab'",
                           "level 'Levels/R0_3.prefab' cannot be built; skipped to 'Levels/R1_0.prefab'"}) {
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, said)) << said;
  }
  EXPECT_TRUE(LevelsManager::Instance().UnplayableReason().empty());
  // The skip is saved, so winning the level built moves on instead of landing on it again.
  EXPECT_EQ(ReadProgress("SaveFile.es3"), (SavedProgress{0, 1, 0}));
  Press();
  LevelsManager::Instance().CurrentLevel()->FinishLevel(true);
  // The win was counted from R1_0, giving level index 1 in R1, so this call builds R1_1.
  LevelsManager::Instance().CreateLevel();
  EXPECT_EQ(LevelName(), "R1_1(Clone)");
}

TEST_F(LevelsManagerTest, WhenNoLevelCanBeBuiltNothingIsPlayableAndTheProgressIsKept) {
  struct Case {
    const char* name;
    // Runs after WriteLevels has put good content in place and then spoils one part of it.
    std::function<void(ScratchFolders&)> damage;
    const char* reason;
  };
  const Case cases[] = {
      {"every template broken",
       [](ScratchFolders& files) {
         // These are the three levels that WriteLevels({}, {2, 1}) makes, so no template is left
         // that could be built.
         for (const char* level : {"R0_0", "R0_1", "R1_0"}) files.Write("Levels/" + std::string(level) + ".prefab", "{");
       },
       "nothing can be played: no level can be built"},
      {"locations settings truncated",
       [](ScratchFolders& files) { files.Write("Settings/LocationsSettings.asset", R"({"type": "LocationsSe)"); },
       "nothing can be played: no location of"},
      {"locations settings missing",
       [](ScratchFolders&) {
         std::filesystem::remove(std::filesystem::path(eng::Resources::Root()) / "Settings/LocationsSettings.asset");
       },
       "nothing can be played: no location of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The managers and the loaded resources outlive a case. Without both resets the next one would
    // work with the settings and templates read before its files were changed.
    SingletonRegistry::ResetAll();
    eng::Resources::UnloadAll();
    WriteLevels({}, {2, 1});
    c.damage(folders);
    // A place other than the start, so that the check at the end can tell kept progress from
    // progress reset to 0.
    StatisticsManager::Instance().SetCurrentLocationLevelIndex(1);
    eng::LogCapture log;
    Manager().CreateLevel();
    EXPECT_EQ(LevelsManager::Instance().CurrentLevel(), nullptr);
    // A search limited to position 0 makes this a prefix test: the reason may go on with details,
    // but must begin as the case says.
    EXPECT_EQ(LevelsManager::Instance().UnplayableReason().rfind(c.reason, 0), 0u)
        << LevelsManager::Instance().UnplayableReason();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.reason));
    // The failed search must not be saved. Once the files are repaired the player is still at the
    // second level of R0.
    EXPECT_EQ(StatisticsManager::Instance().CurrentLocationIndex(), 0);
    EXPECT_EQ(StatisticsManager::Instance().CurrentLocationLevelIndex(), 1);
  }
}

TEST_F(LevelsManagerTest, ProgressSavedAtTheIntLimitIsClampedSaidOnceAndPlaysOn) {
  WriteLevels({}, {2});
  // Written straight to the store before the statistics are first asked for, so they are read like
  // progress from an earlier run.
  eng::SaveStore::Shared().Save<int32_t>("completed_levels_count", INT32_MAX);
  eng::SaveStore::Shared().Save<int32_t>("current_location_index", INT32_MAX);
  eng::SaveStore::Shared().Save<int32_t>("started_levels_count", -5);
  eng::LogCapture log;
  Manager().CreateLevel();
  ASSERT_NE(LevelsManager::Instance().CurrentLevel(), nullptr);
  CurrentLevelAnalyticsInfo info = LevelsManager::Instance().CurrentLevelAnalytics();
  // A sum that ran over the range of a 32-bit integer would typically turn up as a negative loop
  // or level number, so being positive is what matters here.
  EXPECT_GT(info.LevelLoop, 0);
  // The saved -5 is read as 0, and the start still to come makes it 1.
  EXPECT_EQ(info.LevelCount, 1);
  Press();
  LevelsManager::Instance().CurrentLevel()->FinishLevel(true);
  LevelsManager::Instance().CreateLevel();
  // The count was already at the upper limit when the win came, and it stays there instead of
  // growing past it.
  EXPECT_EQ(StatisticsManager::Instance().CompletedLevelsCount(), StatisticsManager::MaxProgress);
  EXPECT_GT(LevelsManager::Instance().CurrentLevelAnalytics().LevelNumber, 0);
  int said = 0;
  // Counts the messages instead of looking for one, because the value is read several times on the
  // way and the warning must not come with each read.
  for (const auto& e : log.Entries()) said += e.message.find("the saved 'completed_levels_count' is") != std::string::npos;
  EXPECT_EQ(said, 1) << "the clamp is said once";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "the saved 'started_levels_count' is -5, outside 0..1000000000; using 0"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "the saved 'current_location_index' is 2147483647"));
}

TEST_F(LevelsManagerTest, CreatingTheNextLevelDisposesAndDestroysTheOldOne) {
  WriteLevels({}, {2});
  Manager().CreateLevel();
  LevelBase* first = LevelsManager::Instance().CurrentLevel();
  int disposed = 0;
  eng::Subscription heard = first->OnLevelDisposed.Add([&] { ++disposed; });
  // A Ref turns false when its object is gone, which a raw pointer could not show.
  eng::Ref<LevelBase> firstRef(first);
  LevelsManager::Instance().CreateLevel();
  // The old level is disposed inside CreateLevel, before a frame has passed; its destruction is
  // checked after the next step.
  EXPECT_EQ(disposed, 1);
  world.Step(1);
  EXPECT_FALSE(firstRef);
  EXPECT_NE(LevelsManager::Instance().CurrentLevel(), nullptr);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The shipped level manager takes its slow motion and music from its template, and the
// revive offer follows that slow motion: slowed at once, the offer after the template's
// delay in real seconds, normal time right after it.
TEST(LevelsManagerTemplateTest, TheShippedTemplateCarriesTheSlowMotionAndMusic) {
  // This test has no fixture, so it makes its own world and does its own clearing up at the end.
  eng::TestWorld world;
  // The steps below are as long as a whole delay; the longest frame is raised to one second so
  // that they are not cut short.
  world.GetClock().maxFrameStep = 1.0f;
  std::ifstream file(std::filesystem::path(eng::Resources::Root()) / "Prefabs/LevelsManager.prefab");
  ASSERT_TRUE(file);
  // The parser is told to accept comments in the file. The first component of the prefab is taken
  // to be the level manager.
  const nlohmann::json shipped =
      nlohmann::json::parse(file, nullptr, true, true)["components"][0];

  eng::LogCapture log;
  LevelsManager& manager = LevelsManager::Instance();
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  ASSERT_NE(manager.GetLocationsSettings(), nullptr);
  // Pairs the field name in the file with the value the manager loaded, so the expected numbers
  // come from the template and tuning it does not break the test.
  const std::pair<const char*, const TimeInfo*> infos[] = {{"_winTimeInfo", &manager.WinTimeInfo()},
                                                           {"_loseTimeInfo", &manager.LoseTimeInfo()},
                                                           {"_reviveTimeInfo", &manager.ReviveTimeInfo()}};
  for (const auto& [name, info] : infos) {
    SCOPED_TRACE(name);
    const nlohmann::json& expected = shipped.at(name);
    EXPECT_FLOAT_EQ(info->Delay, expected.at("Delay").get<float>());
    EXPECT_FLOAT_EQ(info->ChangeInfo.TimeScale, expected.at("ChangeInfo").at("TimeScale").get<float>());
    EXPECT_FLOAT_EQ(info->ChangeInfo.SwitchDuration, expected.at("ChangeInfo").at("SwitchDuration").get<float>());
    EXPECT_LT(info->ChangeInfo.TimeScale, 1.0f);  // a slow motion, not the blank default
  }
  EXPECT_EQ(manager.LevelMusic(), shipped.at("_levelMusic").get<std::string>());
  EXPECT_FALSE(manager.LevelMusic().empty());
  EXPECT_FLOAT_EQ(manager.MusicSettings()._volume, shipped.at("_musicSettings").at("_volume").get<float>());
  EXPECT_TRUE(manager.MusicSettings()._loop);

  const TimeInfo& revive = manager.ReviveTimeInfo();
  int offered = 0;
  float scaleAtOffer = 0.0f;
  // The scale is noted inside the callback because it is back to 1 by the time the step returns.
  manager.SetReviveTimeScale([&] {
    ++offered;
    scaleAtOffer = TimeManager::Instance().CurrentValue();
  });
  // The extra 0.01 seconds carries the clock just past the end of the switch, so the scale has
  // arrived at its target.
  world.Step(1, revive.ChangeInfo.SwitchDuration + 0.01f);
  EXPECT_NEAR(TimeManager::Instance().CurrentValue(), revive.ChangeInfo.TimeScale, 1e-4f);
  // With the step before, the delay has now certainly run out, so the offer comes once and normal
  // time is back within the same frame.
  world.Step(1, revive.Delay);
  EXPECT_EQ(offered, 1);
  EXPECT_NEAR(scaleAtOffer, revive.ChangeInfo.TimeScale, 1e-4f);
  EXPECT_FLOAT_EQ(TimeManager::Instance().CurrentValue(), 1.0f);

  // Managers and resources are global, so they are dropped here to keep later tests from starting
  // with the ones loaded above.
  SingletonRegistry::ResetAll();
  eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace game::testing
