// Daily rewards: one claim per calendar day from the ordered list, blocks of nine days, the
// end of the list, and what is kept in "DailyRewardPlayerData.es3".
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/economy/KeysCurrencyHandler.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/meta/daily/DailyRewardManager.h"
#include "tests/game/meta/MetaTestWorld.h"

namespace game::testing {
namespace {

class DailyRewardTest : public MetaTest {
 protected:
  // `days` rewards: day i (0-based) pays 10 × (i + 1) coins.
  void ShipRewards(int days) {
    std::string list;
    for (int i = 0; i < days; ++i) list += (i ? ", \"" : "\"") + Coins(10 * (i + 1)) + "\"";
    folders.Write("Meta/Daily.asset", R"({"type": "DailyRewardGameDataSO", "rewards": [)" + list + "]}");
    Service("DailyRewardManager", R"("gameData": "Meta/Daily.asset")");
  }
  static DailyRewardManager& Daily() { return DailyRewardManager::Instance(); }
  static int32_t Balance() { return MainMoneyHandler::Instance().Balance(); }
};

TEST_F(DailyRewardTest, OneClaimADayWalksTheListAndIsSavedWithItsDate) {
  ShipRewards(18);
  EXPECT_TRUE(Daily().HasRewardToClaim());
  EXPECT_TRUE(Daily().RewardClaimed());
  EXPECT_EQ(Balance(), 10);
  EXPECT_EQ(Store().Load<int32_t>("NEXT_TO_RECEIVE_INDEX", -1, "DailyRewardPlayerData.es3"), 1);
  EXPECT_EQ(Store().Load("LAST_RECEIVE_DATE_TIME", eng::DateTime::Min(), "DailyRewardPlayerData.es3").ToText(),
            "2027-01-02T10:00:00");

  // The same day: offered with the check, nothing; without it, the popup again.
  EXPECT_FALSE(Daily().HasRewardToClaim());
  EXPECT_FALSE(Daily().StartDailyReward(true));
  EXPECT_TRUE(Daily().StartDailyReward(false));

  // A restart late the same evening still knows today's claim; the next morning offers day 2.
  Restart();
  SetNow("2027-01-02T23:59:00");
  EXPECT_FALSE(Daily().HasRewardToClaim());
  SetNow("2027-01-03T00:01:00");
  EXPECT_TRUE(Daily().HasRewardToClaim());
  Daily().RewardClaimed();
  EXPECT_EQ(Balance(), 10 + 20);

  // A week away is simply the next day of the list.
  AdvanceHours(24 * 7);
  Daily().RewardClaimed();
  EXPECT_EQ(Balance(), 10 + 20 + 30);
  EXPECT_EQ(Daily().PlayerData().nextToReceiveIndex, 3);
}

TEST_F(DailyRewardTest, AClaimOnTheSameDayOfAnotherYearIsNotToday) {
  ShipRewards(9);
  SetNow("2026-01-02T10:00:00");
  Daily().RewardClaimed();
  EXPECT_TRUE(Daily().IsReceivedRewardToday());
  SetNow("2027-01-02T10:00:00");
  EXPECT_FALSE(Daily().IsReceivedRewardToday());
  EXPECT_TRUE(Daily().StartDailyReward(true));
}

TEST_F(DailyRewardTest, TheStackIsTheBlockOfNineAroundTheDayClippedAtTheListsEnd) {
  struct Row {
    int listLength, day;
    int firstDay, count, current;
  };
  const Row rows[] = {
      {18, 0, 0, 9, 0},   // first run: days 1 to 9, day 1 current
      {18, 8, 0, 9, 8},   // last of the first block
      {18, 10, 9, 9, 1},  // the eleventh reward: days 10 to 18, the second current
      {12, 10, 9, 3, 1},  // a list that ends inside its block shows only what it has
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.listLength) + " rewards, day " + std::to_string(row.day));
    DailyRewardGameDataSO data;
    for (int i = 0; i < row.listLength; ++i) data.rewards.emplace_back(nullptr);
    DailyRewardsStack stack = data.GetCurrentRewardsStack(row.day);
    ASSERT_EQ(static_cast<int>(stack.stack.size()), row.count);
    EXPECT_EQ(stack.stack.front().dayIndex, row.firstDay);
    EXPECT_EQ(stack.currentRewardIndexInStack, row.current);
  }
}

TEST_F(DailyRewardTest, ListsThatAreNotWholeBlocksAreReported) {
  struct Row {
    int length;
    const char* message;  // null: nothing reported
  };
  const Row rows[] = {{5, "amount of rewards is less than 9"}, {12, "amount of rewards must be a multiple of 9"}, {18, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.length);
    DailyRewardGameDataSO data;
    for (int i = 0; i < row.length; ++i) data.rewards.emplace_back(nullptr);
    eng::LogCapture log;
    data.Initialize();
    if (row.message) EXPECT_TRUE(log.Contains(eng::LogLevel::Error, row.message));
    else EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  }
}

TEST_F(DailyRewardTest, AfterTheLastRewardNothingIsOfferedOrGranted) {
  ShipRewards(9);
  for (int day = 0; day < 9; ++day) {
    EXPECT_TRUE(Daily().StartDailyReward(true)) << "day " << day + 1;
    Daily().RewardClaimed();
    AdvanceHours(24);
  }
  const int32_t paid = Balance();
  EXPECT_EQ(paid, 450);
  EXPECT_TRUE(Daily().IsFinished());
  EXPECT_FALSE(Daily().HasRewardToClaim());
  EXPECT_FALSE(Daily().StartDailyReward(false));
  EXPECT_FALSE(Daily().RewardClaimed());
  EXPECT_EQ(Balance(), paid);
  EXPECT_EQ(Daily().PlayerData().nextToReceiveIndex, 9);
}

TEST_F(DailyRewardTest, AMissingSaveStartsAtDayOneWithYesterdayAsTheLastClaim) {
  ShipRewards(9);
  EXPECT_EQ(Daily().PlayerData().nextToReceiveIndex, 0);
  EXPECT_EQ(Daily().PlayerData().lastReceiveDateTime.ToText(), "2027-01-01T10:00:00");
  EXPECT_TRUE(Daily().HasRewardToClaim());
}

}  // namespace
}  // namespace game::testing
