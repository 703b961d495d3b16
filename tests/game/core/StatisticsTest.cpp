#include <gtest/gtest.h>

#include "engine/platform/SaveStore.h"
#include "game/core/DataSaverBase.h"
#include "game/core/GameContainer.h"
#include "game/core/SessionManager.h"
#include "game/core/StatisticsManager.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace game {
namespace {

using Statistics = testing::ServicesTest;

TEST_F(Statistics, FreshInstallReadsZeroesAndTheDefaultName) {
  auto& stats = StatisticsManager::Instance();
  EXPECT_EQ(stats.CompletedLevelsCount(), 0);
  EXPECT_EQ(stats.CompletedBonusLevelsCount(), 0);
  EXPECT_EQ(stats.FullCompletedLevelsCount(), 0);
  EXPECT_EQ(stats.StartedLevelsCount(), 0);
  EXPECT_EQ(stats.BattlesCount(), 0);
  EXPECT_EQ(stats.CurrentLocationIndex(), 0);
  EXPECT_EQ(stats.CurrentLocationLevelIndex(), 0);
  EXPECT_EQ(stats.PlayerName(), "Player");
}

TEST_F(Statistics, CountersGoStraightToTheStoreUnderTheirKeys) {
  auto& stats = StatisticsManager::Instance();
  stats.SetCompletedLevelsCount(3);
  stats.SetCompletedBonusLevelsCount(2);
  stats.SetStartedLevelsCount(7);
  stats.SetBattlesCount(6);
  stats.SetCurrentLocationIndex(1);
  stats.SetCurrentLocationLevelIndex(4);
  EXPECT_EQ(stats.FullCompletedLevelsCount(), 5);

  // A second store over the same folder sees the values on disk.
  eng::SaveStore fresh(eng::SaveStore::Shared().Folder());
  EXPECT_EQ(fresh.Load<int32_t>("completed_levels_count", -1), 3);
  EXPECT_EQ(fresh.Load<int32_t>("completed_bonus_levels_count", -1), 2);
  EXPECT_EQ(fresh.Load<int32_t>("started_levels_count", -1), 7);
  EXPECT_EQ(fresh.Load<int32_t>("battles_count", -1), 6);
  EXPECT_EQ(fresh.Load<int32_t>("current_location_index", -1), 1);
  EXPECT_EQ(fresh.Load<int32_t>("current_location_level_index", -1), 4);
}

TEST_F(Statistics, PlayerNameIsStoredThenAnnounced) {
  auto& stats = StatisticsManager::Instance();
  std::string seen;
  eng::Subscription heard = stats.OnPlayerNameChanged.Add([&] { seen = eng::SaveStore::Shared().Load<std::string>("player_name", "?"); });
  stats.SetPlayerName("Ann");
  EXPECT_EQ(seen, "Ann");
  stats.SetPlayerName("");
  EXPECT_EQ(stats.PlayerName(), "");  // an empty name is a name, not the default

}

class ContainerWithTexts : public GameContainer {
 public:
  void SetTexts(TextsSettings* texts) { _textsSettings = texts; }
};

TEST_F(Statistics, TheDefaultNameComesFromTheContainersTexts) {
  TextsSettings texts;
  texts.PlayerDefaultName = "Hero";
  world.CreateNode("GameContainer")->AddComponent<ContainerWithTexts>()->SetTexts(&texts);
  GameContainer::Instance();  // the scene's container from now on
  EXPECT_EQ(StatisticsManager::Instance().PlayerName(), "Hero");
}

TEST_F(Statistics, BloodReadsOffButItsWriteIsStored) {
  // As shipped: the scene container's settings do not allow blood.
  world.CreateNode("GameContainer")->AddComponent<GameContainer>();
  GameContainer::Instance();
  auto& stats = StatisticsManager::Instance();
  stats.SetBloodEnabled(true);
  EXPECT_FALSE(stats.BloodEnabled());
  EXPECT_TRUE(eng::SaveStore::Shared().Load<bool>("blood_enabled", false));
}

TEST_F(Statistics, WhereTheScenesSettingsAllowBloodTheStoredSwitchIsRead) {
  GameSettings settings;
  settings.BloodAllowed = true;
  auto& stats = StatisticsManager::Instance();
  stats.SetBloodEnabled(true);
  EXPECT_FALSE(stats.BloodEnabled());  // no container yet: nothing allows it

  world.CreateNode("GameContainer")->AddComponent<GameContainer>()->SetGameSettings(&settings);
  GameContainer::Instance();
  EXPECT_TRUE(stats.BloodEnabled());
  stats.SetBloodEnabled(false);
  EXPECT_FALSE(stats.BloodEnabled());
}

TEST_F(Statistics, PlayTimeAddsEachIntervalOnceAcrossPausesAndReads) {
  auto& session = SessionManager::Instance();
  auto stored = [] { return eng::SaveStore::Shared().Load<float>("IngameTimeSeconds", -1.0f); };
  world.Step(60);  // one second
  world.SetPaused(true);
  EXPECT_NEAR(stored(), 1.0f, 1e-3f);
  world.SetPaused(false);  // resuming adds nothing
  world.Step(120);
  world.SetPaused(true);  // second pause without a read between: the interval between pauses
  EXPECT_NEAR(stored(), 3.0f, 1e-3f);
  world.SetPaused(false);
  world.Step(30);
  EXPECT_NEAR(session.IngameTimeSeconds(), 3.5f, 1e-3f);
  EXPECT_NEAR(session.IngameTimeMinutes(), 3.5f / 60.0f, 1e-4f);  // no double count on a second read
}

TEST_F(Statistics, PlayTimeContinuesFromAnEarlierLaunch) {
  eng::SaveStore::Shared().Save<float>("IngameTimeSeconds", 100.0f);
  world.Step(60);
  EXPECT_NEAR(SessionManager::Instance().IngameTimeSeconds(), 101.0f, 1e-3f);
}

// A store with one saved number, counting its loads and saves.
class CounterStore : public DataSaverBase<CounterStore> {
 public:
  void LoadData() override {
    ++loads;
    value = eng::SaveStore::Shared().Load<int32_t>("counter_store_value", 0);
  }
  void SaveData() override {
    ++saves;
    eng::SaveStore::Shared().Save<int32_t>("counter_store_value", value);
  }
  void Add(int amount) {
    value += amount;
    NotifyDataChanged();
  }

  int32_t value = 0;
  int loads = 0;
  int saves = 0;
};

int32_t StoredCounter() {
  eng::SaveStore fresh(eng::SaveStore::Shared().Folder());
  return fresh.Load<int32_t>("counter_store_value", -1);
}

TEST_F(Statistics, DataSaverLoadsWhenCreated) {
  eng::SaveStore::Shared().Save<int32_t>("counter_store_value", 41);
  auto& store = CounterStore::Instance();
  EXPECT_EQ(store.loads, 1);
  EXPECT_EQ(store.value, 41);
}

TEST_F(Statistics, DataSaverSavesAtTheEndOfAFrameWithChangesOnly) {
  auto& store = CounterStore::Instance();
  world.Step(3);
  EXPECT_EQ(store.saves, 0);  // nothing changed, nothing written

  store.Add(2);
  store.Add(3);
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(StoredCounter(), -1);
  world.Step(1);
  EXPECT_EQ(store.saves, 1);  // two changes, one save
  EXPECT_EQ(StoredCounter(), 5);
  EXPECT_FALSE(store.HasUnsavedChanges());

  world.Step(5);
  EXPECT_EQ(store.saves, 1);
}

TEST_F(Statistics, DataSaverSavesOnPauseAndDoesNotSaveTheSameChangeTwice) {
  auto& store = CounterStore::Instance();
  store.Add(7);
  world.SetPaused(true);
  EXPECT_EQ(store.saves, 1);
  EXPECT_EQ(StoredCounter(), 7);
  world.SetPaused(false);
  world.Step(2);
  EXPECT_EQ(store.saves, 1);

  world.SetPaused(true);  // a pause always writes, as before
  EXPECT_EQ(store.saves, 2);
}

// Closing the window pauses the scene before the app goes (the engine's window tests show
// that), so a change made in the frame the window closes is written by the pause.
TEST_F(Statistics, APauseInTheMiddleOfAFrameWritesItsChanges) {
  auto& store = CounterStore::Instance();
  store.Add(4);
  world.SetPaused(true);
  EXPECT_EQ(StoredCounter(), 4);
  EXPECT_FALSE(store.HasUnsavedChanges());
  world.Step(1);
  EXPECT_EQ(store.saves, 1);  // the frame's end finds nothing left to write
}

TEST_F(Statistics, DataSaverSavesEvenWhenItsNodeIsSwitchedOffMeanwhile) {
  auto& store = CounterStore::Instance();
  store.Add(6);
  store.GetNode().SetActive(false);
  world.Step(1);
  EXPECT_EQ(StoredCounter(), 6);
  store.Add(1);  // changes while switched off are saved too
  world.Step(1);
  EXPECT_EQ(StoredCounter(), 7);
}

TEST_F(Statistics, DataSaverWritesPendingChangesWhenItsNodeGoes) {
  auto& store = CounterStore::Instance();
  store.Add(9);
  world.DestroyNow(&store.GetNode());
  EXPECT_EQ(StoredCounter(), 9);
}

}  // namespace
}  // namespace game
