// The currencies as a player meets them: balances that survive the next run in the one
// currency file, spending that never goes below zero, and the events the counters follow.
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/TestWorld.h"
#include "game/core/SingletonSupport.h"
#include "game/economy/KeysCurrencyHandler.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/economy/PremiumMoneyHandler.h"
#include "tests/game/levels/LevelsTestWorld.h"

namespace game::testing {
namespace {

// Spelled out byte by byte: a Cyrillic capital Es, then Latin letters.
constexpr const char* CurrencyFile = "\xD0\xA1urrenciesData.es3";

class CurrencyTest : public ::testing::Test {
 protected:
  CurrencyTest() { world = std::make_unique<eng::TestWorld>(); }
  ~CurrencyTest() override {
    SingletonRegistry::ResetAll();
    world.reset();
  }

  // Ends this run (the scene and its services go) and starts the next one.
  void NextRun() {
    SingletonRegistry::ResetAll();
    world = std::make_unique<eng::TestWorld>();
  }
  // What is on disk, read by a store of its own (not the running game's cache).
  static int32_t OnDisk(std::string_view key, std::string_view file = CurrencyFile) {
    eng::SaveStore fresh(eng::SaveStore::Shared().Folder());
    return fresh.Load<int32_t>(key, -1, file);
  }
  // Settings for the main money's template: a fresh install starts at `balance`.
  void ShipMainMoneyWithDefault(int32_t balance) {
    folders.Write("Settings/MainCurrency.asset",
                  R"({"type": "CurrencyDataSO", "defaultValue": )" + std::to_string(balance) +
                      R"(, "sprite": "Sprites/Coin"})");
    folders.Write("Prefabs/MainMoneyHandler.prefab", R"({"name": "MainMoneyHandler", "components": [
        {"type": "MainMoneyHandler", "_currencyData": "Settings/MainCurrency.asset"}]})");
  }

  ScratchFolders folders;
  std::unique_ptr<eng::TestWorld> world;
};

TEST_F(CurrencyTest, AFreshInstallStartsAtTheDefaultOfTheCurrencysSettings) {
  ShipMainMoneyWithDefault(250);
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 250);
  ASSERT_NE(MainMoneyHandler::Instance().CurrencyData(), nullptr);
  EXPECT_EQ(MainMoneyHandler::Instance().CurrencyData()->sprite, "Sprites/Coin");
  // Without settings, 0.
  EXPECT_EQ(PremiumMoneyHandler::Instance().Balance(), 0);
  EXPECT_EQ(KeysCurrencyHandler::Instance().Balance(), 0);
  EXPECT_EQ(PremiumMoneyHandler::Instance().CurrencyData(), nullptr);
}

TEST_F(CurrencyTest, EachBalanceComesBackInTheNextRunFromTheCurrencyFile) {
  ShipMainMoneyWithDefault(250);
  MainMoneyHandler::Instance().AddResource(30);
  PremiumMoneyHandler::Instance().AddResource(4);
  KeysCurrencyHandler::Instance().AddResource(2);
  world->Step(1);  // saved at the end of the frame that changed them

  // One file, named with the Cyrillic letter, one integer per key.
  EXPECT_TRUE(std::filesystem::exists(eng::SaveStore::Shared().Folder() / std::filesystem::u8path(CurrencyFile)));
  EXPECT_EQ(OnDisk("CURRENCY_MAIN"), 280);
  EXPECT_EQ(OnDisk("CURRENCY_PREMIUM"), 4);
  EXPECT_EQ(OnDisk("keys_currency"), 2);
  EXPECT_EQ(OnDisk("CURRENCY_MAIN", "CurrenciesData.es3"), -1);  // not the Latin name

  NextRun();
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 280);
  EXPECT_EQ(PremiumMoneyHandler::Instance().Balance(), 4);
  EXPECT_EQ(KeysCurrencyHandler::Instance().Balance(), 2);
}

TEST_F(CurrencyTest, ABalanceSavedUnderTheLatinFileNameIsNotFound) {
  ShipMainMoneyWithDefault(250);
  eng::SaveStore::Shared().Save<int32_t>("CURRENCY_MAIN", 999, "CurrenciesData.es3");
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 250);
}

TEST_F(CurrencyTest, AChangeIsOnDiskBeforeAnyPauseAndAPauseSavesTheRest) {
  MainMoneyHandler& money = MainMoneyHandler::Instance();
  money.AddResource(10);
  world->Step(1);
  EXPECT_EQ(OnDisk("CURRENCY_MAIN"), 10);  // a crash now keeps the 10

  money.AddResource(5);  // a crash before the frame ends loses only this frame
  EXPECT_EQ(OnDisk("CURRENCY_MAIN"), 10);
  world->SetPaused(true);  // sent to the background (a run's end pauses too)
  EXPECT_EQ(OnDisk("CURRENCY_MAIN"), 15);
}

TEST_F(CurrencyTest, EveryChangeIsAnnouncedAfterItIsStored) {
  MainMoneyHandler& money = MainMoneyHandler::Instance();
  std::vector<std::string> heard;
  eng::Subscription listening = money.UpdateBalance.Add([&](CurrencyUpdateData d) {
    heard.push_back(std::to_string(d.oldBalance) + "->" + std::to_string(d.newBalance) + " at " +
                    std::to_string(money.Balance()));
  });
  money.AddResource(7);
  money.AddResource(0);  // still announced, with equal values
  money.RemoveResource(10);  // no check: a plain removal may go below zero
  EXPECT_EQ(heard, (std::vector<std::string>{"0->7 at 7", "7->7 at 7", "7->-3 at -3"}));
}

struct SpendRow {
  const char* what;
  int32_t balance;
  int32_t spend;
  bool spent;
  int32_t after;
};

TEST_F(CurrencyTest, TrySpendTakesOnlyWhatTheBalanceCovers) {
  const SpendRow rows[] = {
      {"exactly the balance", 40, 40, true, 0},
      {"one more than the balance", 40, 41, false, 40},
      {"less than the balance", 40, 15, true, 25},
      {"nothing", 40, 0, true, 40},
      {"a negative amount (a gain in disguise)", 40, -5, false, 40},
      {"from an empty balance", 0, 1, false, 0},
  };
  for (const SpendRow& row : rows) {
    SCOPED_TRACE(row.what);
    KeysCurrencyHandler& keys = KeysCurrencyHandler::Instance();
    keys.AddResource(row.balance - keys.Balance());
    int announced = 0;
    eng::Subscription listening = keys.UpdateBalance.Add([&](CurrencyUpdateData) { ++announced; });
    eng::LogCapture log;
    EXPECT_EQ(keys.TrySpend(row.spend), row.spent);
    EXPECT_EQ(keys.Balance(), row.after);
    EXPECT_EQ(announced, row.spent ? 1 : 0);
    EXPECT_EQ(log.Contains(eng::LogLevel::Error, "negative"), row.spend < 0);
  }
}

TEST_F(CurrencyTest, BalancesStopAtTheIntegerLimitsInsteadOfWrapping) {
  MainMoneyHandler& money = MainMoneyHandler::Instance();
  money.AddResource(INT_MAX);
  money.AddResource(1);
  EXPECT_EQ(money.Balance(), INT_MAX);
  money.RemoveResource(INT_MAX);
  money.RemoveResource(INT_MAX);
  money.RemoveResource(INT_MAX);
  EXPECT_EQ(money.Balance(), INT_MIN);
  money.RemoveResource(INT_MIN);  // removing the most negative amount adds, and saturates
  EXPECT_EQ(money.Balance(), 0);
}

}  // namespace
}  // namespace game::testing
