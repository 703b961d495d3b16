/*
 * Saves and loads structs that list their fields in a Describe method through eng::SaveStore,
 * alone and inside lists and maps. Describe gives each member the key it is stored under, and the
 * same method serves both saving and loading. The first test reads back through a second store on
 * the same folder; the second feeds hand-made JSON entries through the typed Load to show what
 * happens with absent, extra and wrong fields.
 */
#include "engine/content/SaveRecord.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

struct Progress {
  std::string type = "Coins";
  int32_t current = 0;
  int32_t target = 1;
  bool completed = false;
  std::vector<float> marks;
  void Describe(eng::Fields& f) {
    f("Type", type);
    f("Current", current);
    f("Target", target);
    f("Completed", completed);
    f("Marks", marks);
  }
  bool operator==(const Progress&) const = default;
};

TEST(SaveRecord, DescribedRecordsRoundTripAloneInListsAndInMaps) {
  eng::testing::TempFolder folder;
  const Progress one{"Ads", 2, 5, false, {0.5f}};
  const std::map<std::string, std::vector<Progress>> byStore = {
      {"default", {one, Progress{"Coins", 1, 1, true, {}}}}, {"empty", {}}};
  {
    // The inner scope ends this store before the next one opens the folder, so the values below
    // are read from what was saved.
    eng::SaveStore store(folder.Path());
    ASSERT_TRUE(store.Save("one", one));
    ASSERT_TRUE(store.Save("default_skins_progress_key", byStore));
    EXPECT_EQ(store.TypeOf("default_skins_progress_key"), "map<string,list<record>>");
  }
  eng::SaveStore store(folder.Path());
  eng::LogCapture log;
  EXPECT_EQ(store.Load<Progress>("one", {}), one);
  EXPECT_EQ((store.Load<std::map<std::string, std::vector<Progress>>>("default_skins_progress_key", {})), byStore);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  // The raw form of the same entry.
  EXPECT_EQ(store.Load<nlohmann::json>("one", {})["Target"], 5);
}

TEST(SaveRecord, OlderAndNewerRecordsLoadAndBadOnesAnswerTheDefault) {
  eng::testing::TempFolder folder;
  eng::SaveStore store(folder.Path());
  store.Save("older", nlohmann::json{{"Current", 3}});
  store.Save("newer", nlohmann::json{{"Current", 4}, {"Streak", 9}});
  store.Save("bad", nlohmann::json{{"Current", "three"}});
  eng::LogCapture log;
  const Progress older = store.Load<Progress>("older", {});
  EXPECT_EQ(older.current, 3);
  EXPECT_EQ(older.target, 1);  // absent: the code default
  EXPECT_EQ(store.Load<Progress>("newer", {}).current, 4);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "unknown field \"Streak\""));
  // Differs from a default Progress, whose type is "Coins" and target 1. Equality below thus shows
  // that a bad record yields the caller's whole default and not a half-filled record.
  const Progress fallback{"Fallback", 0, 0, false, {}};
  EXPECT_EQ(store.Load<Progress>("bad", fallback), fallback);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "saved record: Current"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "'bad' in 'SaveFile.es3'"));
}

}  // namespace
