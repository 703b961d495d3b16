// Daily missions: a set per calendar day, progress from the game's events, claims that pay
// once and are always replaced, and saved sets that do not fit the content.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/levels/LevelsManager.h"
#include "game/meta/missions/DailyMissionManager.h"
#include "game/meta/missions/DailyMissionReporter.h"
#include "tests/game/meta/MetaTestWorld.h"

namespace game::testing {
namespace {

// These tests drive the daily mission manager through content each test writes for itself.
// ShipMissions writes the mission assets and sets up the service, and a test calls it before it
// first asks for missions. Progress is then added by type name, or through the level reporter and
// the money handler, and read back from the manager's map of active missions. Restart and SetNow
// separate what is kept in the save from what depends on the date. The drawn types are not fixed,
// so tests look up an active one instead of naming it, unless all five are active.
class DailyMissionTest : public MetaTest {
 protected:
  // The five game types, each done 3 times for 100 coins; `perDay` active at once.
  void ShipMissions(int perDay, int types = 5) {
    // The order matters: `types` takes names from the front, so ShipMissions(3, 3) ships
    // WinLevels, RecruitCharacters and EarnCoins. `types` must not exceed five.
    const char* names[] = {"WinLevels", "RecruitCharacters", "EarnCoins", "BeatGuards", "FinishCharacters"};
    std::string list;
    const std::string reward = Coins(100);
    for (int i = 0; i < types; ++i) {
      std::string path = std::string("Meta/Missions/") + names[i] + ".asset";
      // MinValue and MaxValue are both 3, which pins the target: adding 2 leaves a mission open,
      // adding 3 finishes it.
      folders.Write(path, std::string(R"({"type": "DailyMissionSettings", "DailyMissionType": "Missions/)") + names[i] +
                              R"(", "DailyMissionTarget": "missions.win", "MinValue": 3, "MaxValue": 3, "Reward": ")" +
                              reward + "\"}");
      // The comma goes in front of each path but the first, so the list is valid JSON without a
      // trailing comma.
      list += (i ? ", \"" : "\"") + path + "\"";
    }
    // With `perDay` below `types` there are spare types to replace a claimed mission; with the two
    // equal there are none.
    Service("DailyMissionManager", "\"dailyMissionsCount\": " + std::to_string(perDay) +
                                       ", \"availableMissionsSettings\": [" + list + "]");
  }
  static DailyMissionManager& Missions() { return DailyMissionManager::Instance(); }
  static std::set<std::string> ActiveTypes() {
    std::set<std::string> types;
    for (const auto& [type, mission] : Missions().ActiveMissions()) types.insert(type);
    return types;
  }
  // Needs a non-empty set. The name is returned as a copy, so it stays usable after a claim
  // removes that mission from the map.
  static std::string AnyActive() { return Missions().ActiveMissions().begin()->first; }
};

TEST_F(DailyMissionTest, TheSetLastsOneCalendarDay) {
  ShipMissions(3);
  const std::set<std::string> first = ActiveTypes();
  ASSERT_EQ(first.size(), 3u);
  const std::string type = AnyActive();
  // Two of three leaves the mission open with a value that a fresh draw would not have.
  Missions().AddValueToMission(type, 2);

  struct Row {
    const char* now;
    bool sameSet;
  };
  const Row rows[] = {
      {"2027-01-02T23:59:00", true},   // a restart the same day keeps the set and its progress
      {"2027-01-03T00:01:00", false},  // the next day draws anew
      {"2028-01-03T00:01:00", false},  // the same day a year on is another day
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.now);
    Restart();
    // The clock is moved before the first read after the restart, so that read is made on the
    // row's date.
    SetNow(row.now);
    std::set<std::string> now = ActiveTypes();
    EXPECT_EQ(now.size(), 3u);
    if (row.sameSet) {
      EXPECT_EQ(now, first);
      EXPECT_EQ(Missions().ActiveMissions().find(type)->second->CurrentValue(), 2);
    } else {
      // A new draw may pick the same types again by chance, so the check is on zero progress, not
      // on a different set.
      for (const auto& [t, mission] : Missions().ActiveMissions()) EXPECT_EQ(mission->CurrentValue(), 0) << t;
    }
  }
}

TEST_F(DailyMissionTest, ProgressCompletesOnceAndStopsThere) {
  ShipMissions(3);
  const std::string type = AnyActive();
  DailyMissionBase& mission = *Missions().ActiveMissions().find(type)->second;
  int completions = 0;
  auto counted = Missions().OnAnyMissionCompleted.Add([&] { ++completions; });
  Missions().AddValueToMission(type, 2);
  EXPECT_FALSE(mission.IsCompleted());
  EXPECT_EQ(mission.CurrentProgressText(), "2/3");
  // 2 + 5 would be 7; the value stops at the target of 3.
  Missions().AddValueToMission(type, 5);
  EXPECT_TRUE(mission.IsCompleted());
  EXPECT_EQ(mission.CurrentValue(), 3);
  Missions().AddValueToMission(type, 1);
  EXPECT_EQ(mission.CurrentValue(), 3);
  EXPECT_EQ(completions, 1);
  Missions().AddValueToMission("Missions/NotAType", 1);  // ignored
}

TEST_F(DailyMissionTest, OnlyADoneMissionPaysAndItIsAlwaysReplacedByAnotherType) {
  ShipMissions(3);
  const std::string type = AnyActive();
  const std::set<std::string> before = ActiveTypes();
  EXPECT_FALSE(Missions().ClaimMission(type));
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 0);

  Missions().AddValueToMission(type, 3);
  // Nobody listens for new missions here: the replacement comes anyway.
  EXPECT_TRUE(Missions().ClaimMission(type));
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 100);
  const std::set<std::string> after = ActiveTypes();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_FALSE(after.count(type));
  std::vector<std::string> added;
  // set_difference needs both ranges sorted, which std::set gives. What is in `after` but not in
  // `before` is the replacement, and one claim brings exactly one.
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(Missions().ActiveMissions().find(added[0])->second->CurrentValue(), 0);
  EXPECT_FALSE(Missions().ClaimMission(type));  // gone: no second payment

  // The saved set is the one on screen.
  Restart();
  EXPECT_EQ(ActiveTypes(), after);
}

TEST_F(DailyMissionTest, AClaimWithNoOtherTypeLeftShrinksTheSet) {
  // All three shipped types are active, so the claim finds no spare: it still succeeds, and the
  // set goes from 3 to 2.
  ShipMissions(3, 3);
  const std::string type = AnyActive();
  Missions().AddValueToMission(type, 3);
  eng::LogCapture log;
  EXPECT_TRUE(Missions().ClaimMission(type));
  EXPECT_EQ(ActiveTypes().size(), 2u);
  EXPECT_FALSE(ActiveTypes().count(type));
}

TEST_F(DailyMissionTest, ASavedSetThatDoesNotFitTheContentIsDrawnAnew) {
  ShipMissions(3);
  // A saved value of 1 would show up if the old mission were kept, since a fresh one starts at 0.
  const std::string stale = R"({"current": 1, "target": 3, "completed": false})";
  struct Row {
    const char* what;
    std::map<std::string, nlohmann::json> saved;
  };
  // The first row has the right size of three and fails only on its unknown type; the second has a
  // known type but one entry where three are due.
  const Row rows[] = {
      {"a type the content no longer has",
       {{"Missions/Gone", nlohmann::json::parse(stale)}, {"Missions/WinLevels", nlohmann::json::parse(stale)},
        {"Missions/EarnCoins", nlohmann::json::parse(stale)}}},
      {"the wrong size", {{"Missions/WinLevels", nlohmann::json::parse(stale)}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    // Saved after the restart and before the first read, so the manager meets these values when it
    // loads. The date is today's, so the day alone gives no reason to draw anew.
    Store().Save("last_active_daily_mission_date", eng::DeviceClock::Now());
    Store().Save("last_active_daily_missions", row.saved);
    eng::LogCapture log;
    std::set<std::string> types = ActiveTypes();
    EXPECT_EQ(types.size(), 3u);
    EXPECT_FALSE(types.count("Missions/Gone"));
    for (const auto& [t, mission] : Missions().ActiveMissions()) EXPECT_EQ(mission->CurrentValue(), 0) << t;
  }
}

TEST_F(DailyMissionTest, TheGamesOwnEventsReportProgress) {
  // All five types are active, so each lookup below finds its mission whatever the draw.
  ShipMissions(5);
  LevelResultInfo won;
  won.IsWin = true;
  won.FinishedCharacters = 2;
  DailyMissionReporter::ReportLevel(nullptr, won);
  LevelResultInfo lost;
  DailyMissionReporter::ReportLevel(nullptr, lost);
  // Earning 2 and spending 1 must read 2, not the net 1. The counts checked here all stay below
  // the target of 3, so none is cut off by it.
  MainMoneyHandler::Instance().AddResource(2);
  MainMoneyHandler::Instance().RemoveResource(1);  // spending earns nothing

  const auto& active = Missions().ActiveMissions();
  EXPECT_EQ(active.find(DailyMissionType::WinLevels)->second->CurrentValue(), 1);
  EXPECT_EQ(active.find(DailyMissionType::FinishCharacters)->second->CurrentValue(), 2);
  EXPECT_EQ(active.find(DailyMissionType::EarnCoins)->second->CurrentValue(), 2);
}

}  // namespace
}  // namespace game::testing
