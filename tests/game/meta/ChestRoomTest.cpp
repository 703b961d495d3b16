// The chest room: what a visit costs, where the best reward lies, which best reward is
// offered, and openings that run out.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/economy/KeysCurrencyHandler.h"
#include "game/economy/MainCurrencyRewardSO.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "game/services/AdvertisementManager.h"
#include "tests/game/meta/MetaTestWorld.h"

namespace game::testing {
namespace {

// Runs the callback with true inside ShowVideo itself, so a video counts as watched before the
// call returns and no test has to step frames for it.
class WatchedAds : public AdvertisementManager {
 public:
  void ShowVideo(std::function<void(bool)> callback, std::string_view) override { callback(true); }
};

// A best reward the player may already own.
class OwnableReward : public RewardSO {
 public:
  // Ownership is the only thing that decides CanCollect. Collect sets it, and a test can also flip
  // the public field directly to change the answer between visits.
  explicit OwnableReward(std::string rewardName, bool isOwned = false) : name(std::move(rewardName)), owned(isOwned) {}
  bool CanCollect() const override { return !owned; }
  float RewardWeight() const override { return 1; }
  std::string RewardType() const override { return "Skin"; }
  std::string Sprite() const override { return {}; }
  std::string Text() const override { return name; }
  void Collect() override { owned = true; }
  std::string name;
  bool owned;
};

class ChestRoomTest : public MetaTest {
 protected:
  // The room is given the address of the fixture's settings, not a copy, so a test can change a
  // list or flag after construction and the next visit sees it. The rewards are listed by address
  // too, which lets tests compare openings by pointer.
  ChestRoomTest() {
    world.CreateNode("AdvertisementManager")->AddComponent<WatchedAds>();
    coins.amountToAdd = 10;
    big.amountToAdd = 500;
    settings.BaseRewards = {&coins};
    settings.InfinityCollectionBestRewards = {&big};
    Room()._chestRoomSettings = &settings;
  }
  static ChestRoomManager& Room() { return ChestRoomManager::Instance(); }
  static int32_t Keys() { return KeysCurrencyHandler::Instance().Balance(); }
  // Every opening of a visit, buying more while it can.
  std::vector<RewardSO*> OpenAll() {
    // The inner loop opens until it gets null, which means either that more slots must be bought
    // or that the visit is used up. AttemptsLeft tells the two apart, so it is checked before
    // buying; at 0 the list is returned in opening order.
    std::vector<RewardSO*> opened;
    for (;;) {
      while (RewardSO* content = Room().TryOpenSlot()) opened.push_back(content);
      if (Room().CurrentChestData().AttemptsLeft == 0) return opened;
      Room().TryAddSlots();
    }
  }

  MainCurrencyRewardSO coins, big;
  ChestRoomSettings settings;
};

TEST_F(ChestRoomTest, AVisitCostsItsKeysOrDoesNotHappen) {
  struct Row {
    bool spendAll;
    int32_t keys;
    bool opens;
    int32_t left;
  };
  // A visit needs 3 keys. With 5, spending all leaves 0 and the plain price leaves 2; exactly 3 is
  // enough; 2 are refused in both modes and stay untouched.
  const Row rows[] = {{true, 5, true, 0}, {false, 5, true, 2}, {false, 3, true, 0}, {false, 2, false, 2}, {true, 2, false, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.spendAll) + " with " + std::to_string(row.keys) + " keys");
    // Ends the visit of the row before, so that IsVisitRunning below speaks for this row alone.
    // Emptying the balance next makes each row start from exactly its own keys.
    Room().FinishChestRoom();
    KeysCurrencyHandler::Instance().RemoveResource(Keys());
    KeysCurrencyHandler::Instance().AddResource(row.keys);
    settings.ShouldSpendAllCurrency = row.spendAll;
    // Asked before opening, because opening spends the keys the answer depends on.
    EXPECT_EQ(Room().CanShowScreen(), row.opens);
    EXPECT_EQ(Room().OpenChestRoom(), row.opens);
    EXPECT_EQ(Room().IsVisitRunning(), row.opens);
    EXPECT_EQ(Keys(), row.left);
    // No free visit: without a paid visit nothing opens.
    if (!row.opens) {
      EXPECT_EQ(Room().TryOpenSlot(), nullptr);
    }
  }
}

TEST_F(ChestRoomTest, TheBestRewardLiesAmongTheLastThreeOpeningsWhichTakeTwoVideos) {
  for (int visit = 0; visit < 20; ++visit) {
    KeysCurrencyHandler::Instance().AddResource(3);
    ASSERT_TRUE(Room().OpenChestRoom());
    ASSERT_EQ(Room().BestReward(), &big);
    std::vector<RewardSO*> opened = OpenAll();
    ASSERT_EQ(opened.size(), 9u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NE(opened[i], &big) << "opening " << i;
    // Skipping six of the nine leaves openings 7 to 9, where the best reward must turn up exactly
    // once.
    EXPECT_EQ(std::count(opened.begin() + 6, opened.end(), &big), 1);
    EXPECT_EQ(Room().TryOpenSlot(), nullptr);  // a press after the last opening does nothing
    Room().FinishChestRoom();
  }
}

TEST_F(ChestRoomTest, AnOwnedBestRewardIsNeverOffered) {
  OwnableReward owned("owned", true), fresh("fresh");
  settings.FirstPriorityBestRewards = {&owned, &fresh};
  for (int visit = 0; visit < 10; ++visit) {
    KeysCurrencyHandler::Instance().AddResource(3);
    ASSERT_TRUE(Room().OpenChestRoom());
    EXPECT_EQ(Room().BestReward(), &fresh);
    Room().FinishChestRoom();
  }
  // Now neither first-priority reward can be collected, so the choice falls through to the
  // infinity list.
  fresh.owned = true;
  KeysCurrencyHandler::Instance().AddResource(3);
  ASSERT_TRUE(Room().OpenChestRoom());
  EXPECT_EQ(Room().BestReward(), &big);
}

TEST_F(ChestRoomTest, ARoomWithoutContentIsNotOffered) {
  // Nine keys would pay for a visit, so the refusal can only come from the emptied base rewards.
  KeysCurrencyHandler::Instance().AddResource(9);
  settings.BaseRewards.clear();
  eng::LogCapture log;
  EXPECT_FALSE(Room().CanShowScreen());
  EXPECT_FALSE(Room().OpenChestRoom());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no content"));
  EXPECT_EQ(Keys(), 9);
  EXPECT_FALSE(Room().RefusalText().empty());
}

}  // namespace
}  // namespace game::testing
