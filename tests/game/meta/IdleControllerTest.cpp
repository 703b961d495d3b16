// Idle cards: income per hour away, levels up to the maximum at rising prices, card states
// that follow the balance, and collecting the income once, tripled for a watched video.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/meta/idle/IdleController.h"
#include "tests/game/meta/MetaTestWorld.h"

namespace game::testing {
namespace {

class IdleTest : public MetaTest {
 protected:
  IdleTest() {
    // "Moneys" pays 10 an hour at level 1; each card costs 100, then 150, 200, ...
    std::string cards;
    const char* types[] = {"Moneys", "Force", "Speed", "Stealth"};
    for (int i = 0; i < 4; ++i)
      cards += std::string(i ? ", " : "") + R"({"idleType": ")" + types[i] + R"(", "name": "idle.card", "positionIndex": )" +
               std::to_string(3 - i) +
               R"(, "startPrice": 100, "priceChangeValue": 50, "startModificator": 10, "modificatorChangeValue": 5, "maxLevel": 5})";
    folders.Write("Meta/Idle.asset", R"({"type": "IdleSettings", "idleCardConfigs": [)" + cards + "]}");
    Service("IdleController", R"("gameData": "Meta/Idle.asset")");
  }
  static IdleController& Idle() { return IdleController::Instance(); }
  static IdleCard& Card(std::string_view type) { return *Idle().CardOf(type); }
  static int32_t Balance() { return MainMoneyHandler::Instance().Balance(); }
};

TEST_F(IdleTest, IncomeIsOneHoursWorthWithinTheFirstHourThenPerWholeHourUpToADay) {
  MainMoneyHandler::Instance().AddResource(100);
  Card(IdleTypes::IdleMoneys).TryBuyCard();
  ASSERT_EQ(Card(IdleTypes::IdleMoneys).dynamicData.level, 1);
  struct Row {
    double hoursAway;
    int32_t income;
  };
  const Row rows[] = {{2.0 / 60, 0}, {3.0 / 60, 10}, {59.0 / 60, 10}, {1.0, 10}, {5.0, 50}, {24.0, 240}, {30.0, 240}, {-5.0, 0}};
  const eng::DateTime bought = eng::DeviceClock::Now();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hoursAway);
    eng::DeviceClock::SetOverride(bought);
    AdvanceHours(row.hoursAway);
    EXPECT_EQ(Idle().PendingIncome(), row.income);
  }
  eng::DeviceClock::SetOverride(bought);
  AdvanceHours(24);
  EXPECT_EQ(Idle().CalculatePassiveIncome(0), 0);
  EXPECT_EQ(Idle().CalculatePassiveIncome(3), 20 * 24);  // the rate rises with the level
}

TEST_F(IdleTest, ACardRisesToItsMaximumAtRisingPricesThenReadsMax) {
  MainMoneyHandler::Instance().AddResource(10000);
  IdleCard& force = Card(IdleTypes::Force);
  std::vector<std::string> shown{force.dynamicData.GetUpdateData(*Idle().GameData()).levelText};
  std::vector<int32_t> paid;
  for (int i = 0; i < 6; ++i) {
    const int32_t before = Balance();
    force.TryBuyCard();
    paid.push_back(before - Balance());
    shown.push_back(force.dynamicData.GetUpdateData(*Idle().GameData()).levelText);
  }
  EXPECT_EQ(paid, (std::vector<int32_t>{100, 150, 200, 250, 0, 0}));
  EXPECT_EQ(shown, (std::vector<std::string>{"LV 1", "LV 2", "LV 3", "LV 4", "LV 5", "LV 5", "LV 5"}));
  EXPECT_EQ(force.dynamicData.state, IdleCardStates::LockedMax);
  EXPECT_EQ(force.dynamicData.GetUpdateData(*Idle().GameData()).priceText, "Max");
  EXPECT_EQ(Store().Load<int32_t>("idle_level_Force", -1, "IdleData.es3"), 4);
}

TEST_F(IdleTest, AStoredLevelAboveTheMaximumReadsAsMax) {
  Store().Save("idle_level_Speed", 9, "IdleData.es3");
  MainMoneyHandler::Instance().AddResource(10000);
  EXPECT_EQ(Card(IdleTypes::Speed).dynamicData.state, IdleCardStates::LockedMax);
  const int32_t before = Balance();
  Card(IdleTypes::Speed).TryBuyCard();
  EXPECT_EQ(Balance(), before);
}

TEST_F(IdleTest, CardsFollowTheBalanceAtOnce) {
  MainMoneyHandler::Instance().AddResource(150);
  for (IdleCard* card : Idle().Cards()) EXPECT_EQ(card->dynamicData.state, IdleCardStates::Unlocked) << card->staticData.type;
  Card(IdleTypes::Stealth).TryBuyCard();
  EXPECT_EQ(Balance(), 50);
  for (IdleCard* card : Idle().Cards()) EXPECT_EQ(card->dynamicData.state, IdleCardStates::Locked) << card->staticData.type;
  // A locked card refuses: nothing spent, no level.
  Card(IdleTypes::Force).TryBuyCard();
  EXPECT_EQ(Balance(), 50);
  EXPECT_EQ(Card(IdleTypes::Force).dynamicData.level, 0);
  // Cards stand at their places, whatever the order of the configs.
  EXPECT_EQ(Idle().Cards().front()->staticData.type, "Stealth");
}

TEST_F(IdleTest, IncomeStartsAtTheFirstPurchaseAndIsPaidOnce) {
  AdvanceHours(10);  // time before the card was bought earns nothing
  MainMoneyHandler::Instance().AddResource(100);
  Card(IdleTypes::IdleMoneys).TryBuyCard();
  EXPECT_EQ(Idle().PendingIncome(), 0);
  AdvanceHours(5);
  EXPECT_EQ(Idle().PendingIncome(), 50);
  Idle().CollectIdleMoney(1);
  EXPECT_EQ(Balance(), 0);  // nothing was offered yet, so nothing is paid
  AdvanceHours(-5);

  // No screens here: the offer is held by the controller and paid through the collect.
  struct Row {
    int multiplier;
    int32_t paid;
  };
  for (const Row& row : {Row{1, 50}, Row{3, 150}}) {
    SCOPED_TRACE(row.multiplier);
    AdvanceHours(5);
    const int32_t before = Balance();
    Idle().CheckIdlePopup();
    EXPECT_EQ(Idle().CurrentIncome(), 50);
    Idle().CollectIdleMoney(row.multiplier);
    Idle().CollectIdleMoney(row.multiplier);
    EXPECT_EQ(Balance() - before, row.paid);
    EXPECT_EQ(Idle().PendingIncome(), 0);
  }
  // The time of the collection survives a restart.
  Restart();
  AdvanceHours(2);
  EXPECT_EQ(Idle().PendingIncome(), 20);
}

}  // namespace
}  // namespace game::testing
