// Rewards grant what they show: currency amounts scaled by the run-time multiplier, chests
// that keep the content they drew, and picking the best or worst collectable rewards.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"
#include "game/core/SingletonSupport.h"
#include "game/economy/ChestReward.h"
#include "game/economy/KeysCurrencyRewardSO.h"
#include "game/economy/MainCurrencyRewardSO.h"
#include "game/economy/ResourceUtils.h"
#include "tests/game/levels/LevelsTestWorld.h"

namespace game::testing {
namespace {

// The body of the destructor runs before the members go, so the singletons are reset while the
// world and the scratch folders still exist.
class RewardTest : public ::testing::Test {
 protected:
  ~RewardTest() override { SingletonRegistry::ResetAll(); }

  // Declared before the world, so it is created first and destroyed last: the folders outlive
  // everything in the scene.
  ScratchFolders folders;
  eng::TestWorld world;
};

struct MultiplierRow {
  float multiplier;
  int32_t added;
};

TEST_F(RewardTest, ACurrencyRewardAddsItsAmountTimesTheMultiplierRoundedToEven) {
  // The products with a half show the rounding: 5 x 1.5 = 7.5 goes up to 8, but 5 x 0.5 = 2.5 goes
  // down to 2, where rounding halves up would give 3. A multiplier of 0 pays nothing.
  const MultiplierRow rows[] = {{1.0f, 5}, {1.5f, 8}, {0.5f, 2}, {3.0f, 15}, {0.0f, 0}};
  for (const MultiplierRow& row : rows) {
    SCOPED_TRACE(row.multiplier);
    MainCurrencyRewardSO coins;
    coins.amountToAdd = 5;
    coins.RewardMultiplier = row.multiplier;
    // The handler is shared by all rows and its balance keeps growing (5, 13, 15, 30, 30), so each
    // row compares the difference and not the balance.
    const int32_t before = MainMoneyHandler::Instance().Balance();
    coins.Collect();
    EXPECT_EQ(MainMoneyHandler::Instance().Balance() - before, row.added);
    EXPECT_EQ(coins.Amount(), 5);  // what a screen shows stays the asset's amount
  }
}

TEST_F(RewardTest, EachCurrencyRewardPaysItsOwnCurrencyAndDescribesItself) {
  folders.Write("Settings/Coins.asset", R"({"type": "MainCurrencyRewardSO", "amountToAdd": 40})");
  folders.Write("Settings/Keys.asset", R"({"type": "KeysCurrencyRewardSO", "amountToAdd": 3})");
  auto coins = eng::Resources::Load<MainCurrencyRewardSO>("Settings/Coins.asset");
  auto keys = eng::Resources::Load<KeysCurrencyRewardSO>("Settings/Keys.asset");
  ASSERT_TRUE(coins && keys);
  // The JSON gives no multiplier, so this is the default, and the balances below must equal the
  // amounts in the assets.
  EXPECT_FLOAT_EQ(coins->RewardMultiplier, 1.0f);
  coins->Collect();
  keys->Collect();
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 40);
  EXPECT_EQ(KeysCurrencyHandler::Instance().Balance(), 3);

  EXPECT_EQ(coins->RewardType(), "Main");
  EXPECT_EQ(keys->RewardType(), "Key");
  // The JSON holds neither a text nor an id; both expected values equal the asset's file name
  // without its extension.
  EXPECT_EQ(coins->Text(), "Coins");
  EXPECT_EQ(coins->Id(), "Coins");
  EXPECT_EQ(coins->ToString(), "40");
  EXPECT_TRUE(coins->CanCollect());
}

TEST_F(RewardTest, AChestKeepsTheContentItDrewAndCollectsIt) {
  // The chest is handed the addresses of these locals. They are declared before it and so outlive
  // it.
  KeysCurrencyRewardSO keys;
  keys.amountToAdd = 2;
  MainCurrencyRewardSO coins;
  coins.amountToAdd = 100;
  ChestReward chest;
  chest.SetContent({&keys, &coins}, "Sprites/Chest");
  RewardSO* drawn = chest.Reward();
  // The draw may give either reward, so the test accepts both and ties the later balances to the
  // one drawn.
  ASSERT_TRUE(drawn == &keys || drawn == &coins);
  // A single repeat could match by chance even if every call drew anew, hence the twenty.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(chest.Reward(), drawn);
  EXPECT_EQ(chest.RewardType(), "Chest");
  EXPECT_EQ(chest.Sprite(), "Sprites/Chest");

  chest.Collect();
  // Both balances are checked, because the reward that was not drawn must pay nothing.
  EXPECT_EQ(KeysCurrencyHandler::Instance().Balance(), drawn == &keys ? 2 : 0);
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), drawn == &coins ? 100 : 0);
}

TEST_F(RewardTest, AnEmptyChestCannotBeCollectedAndSaysSo) {
  ChestReward chest;
  EXPECT_FALSE(chest.CanCollect());
  EXPECT_EQ(chest.Reward(), nullptr);
  // Opened after CanCollect and Reward have been called, so the error found below belongs to
  // Collect.
  eng::LogCapture log;
  chest.Collect();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "_availableRewards is empty"));
}

// A reward with a chosen weight and collectability.
class WeightedReward : public RewardSO {
 public:
  WeightedReward(std::string name, float weight, bool collectable = true)
      : _name(std::move(name)), _weight(weight), _collectable(collectable) {}
  bool CanCollect() const override { return _collectable; }
  float RewardWeight() const override { return _weight; }
  std::string RewardType() const override { return "Test"; }
  std::string Sprite() const override { return {}; }
  // The name doubles as the text, which is what Names reads to turn picked pointers into
  // comparable strings.
  std::string Text() const override { return _name; }
  void Collect() override {}

 private:
  std::string _name;
  float _weight;
  bool _collectable;
};

// Keeps the order of its input, so the comparisons below check the ranking as well as the choice.
// Each pointer is dereferenced and must not be null.
std::vector<std::string> Names(const std::vector<RewardSO*>& rewards) {
  std::vector<std::string> names;
  for (RewardSO* r : rewards) names.push_back(r->Text());
  return names;
}

TEST_F(RewardTest, BestAndWorstPickCollectableRewardsByWeightKeepingTiesInOrder) {
  // "gone" has the highest weight, so it would lead the best list if uncollectable rewards were
  // not left out. "a" and "c" tie at 1 to show the order of equals.
  WeightedReward a("a", 1), b("b", 5), c("c", 1), gone("gone", 9, false), d("d", 3);
  std::vector<RewardSO*> all{&a, &b, &c, &gone, &d};
  EXPECT_EQ(Names(ResourceUtils::BestReward(all, 2)), (std::vector<std::string>{"b", "d"}));
  // Asking for 10 when four can be collected gives those four, by falling weight 5, 3, 1, 1.
  EXPECT_EQ(Names(ResourceUtils::BestReward(all, 10)), (std::vector<std::string>{"b", "d", "a", "c"}));
  // "a" comes before "c" here too, so the worst list is not the best list read backwards, which
  // would put "c" first.
  EXPECT_EQ(Names(ResourceUtils::WorstReward(all, 3)), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_TRUE(ResourceUtils::BestReward(all, 0).empty());
}

}  // namespace
}  // namespace game::testing
