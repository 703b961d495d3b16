// The stepped reward bar, the timing meter and the conditional element.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/core/StatisticsManager.h"
#include "game/economy/MainCurrencyRewardSO.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/meta/progress/ProgressPieces.h"
#include "tests/game/meta/MetaTestWorld.h"

namespace game::testing {
namespace {

// A bar that keeps its progress in a member and fills at once.
class CountingBar : public ProgressController {
 public:
  int32_t progress = 0;
  int fills = 0;
  int32_t CurrentProgress() const override { return progress; }
  void SetCurrentProgress(int32_t value) override { progress = value; }
  void ApplyNextValue(float, std::function<void()> done) override {
    ++fills;
    done();
  }
};

class ProgressPiecesTest : public MetaTest {
 protected:
  CountingBar& MakeBar(int steps, bool fake) {
    auto* bar = world.CreateNode("Bar")->AddComponent<CountingBar>();
    for (int i = 0; i < steps; ++i) {
      auto& reward = rewards.emplace_back(std::make_unique<MainCurrencyRewardSO>());
      reward->amountToAdd = 1 << i;  // which steps paid shows in the balance's bits
      auto* element = world.CreateNode("Step" + std::to_string(i))->AddComponent<ProgressRewardElement>();
      element->reward = reward.get();
      bar->progressRewardElementBases.emplace_back(element);
    }
    bar->shouldUseFakeProgress = fake;
    return *bar;
  }
  std::vector<std::unique_ptr<MainCurrencyRewardSO>> rewards;
};

TEST_F(ProgressPiecesTest, StepsPayOnceInOrderAndTheBarCompletesAtOrPastItsEnd) {
  struct Row {
    bool fake;
    int32_t progress;
    bool completed;
    int32_t paid;  // bits of the steps paid
  };
  const Row rows[] = {{false, 2, false, 0b00011}, {false, 5, true, 0b11111}, {true, 4, true, 0b01111},
                      {true, 3, false, 0b00111}, {true, 5, true, 0b11111}, {false, 7, true, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.fake) + " at " + std::to_string(row.progress));
    MainMoneyHandler::Instance().RemoveResource(MainMoneyHandler::Instance().Balance());
    CountingBar& bar = MakeBar(5, row.fake);
    bar.Create();
    int reached = 0;
    auto counted = bar.OnProgressReached.Add([&] { ++reached; });
    bar.progress = row.progress;
    bar.RefreshProgress();
    EXPECT_EQ(bar.IsCompleted(), row.completed);
    EXPECT_EQ(MainMoneyHandler::Instance().Balance(), row.paid);
    // Beyond the last step nothing is filled or paid; otherwise one fill for the whole jump.
    EXPECT_EQ(bar.fills, row.progress > 5 ? 0 : 1);
    EXPECT_EQ(reached, row.completed && row.progress <= 5 ? 1 : 0);
    bar.RefreshProgress();  // again: nothing more is paid
    EXPECT_EQ(MainMoneyHandler::Instance().Balance(), row.paid);
  }
}

TEST_F(ProgressPiecesTest, TheTimingMeterSweepsBothWaysAndGradesWhereItStops) {
  SuccessfulActionSettings settings;
  settings.actions = {{SuccessfulActionType::Perfect, 0.2f, 3}, {SuccessfulActionType::Medium, 0.5f, 2},
                      {SuccessfulActionType::Bad, 1.0f, 1}};
  auto* meter = world.CreateNode("Meter")->AddComponent<SuccessfulActionUiController>();
  meter->_settings = &settings;
  meter->_runSpeed = 2.0f;  // two seconds from end to end
  meter->Start();
  EXPECT_FLOAT_EQ(meter->CurrentRatio(), 0.75f);
  meter->Advance(0.75f);  // to the end, and back an eighth
  EXPECT_NEAR(meter->CurrentRatio(), 1.0f - 0.125f, 1e-5f);
  meter->Advance(1.15f);
  EXPECT_NEAR(meter->CurrentRatio(), 0.3f, 1e-5f);
  std::optional<SuccessfulActionInfo> grade = meter->Stop();
  ASSERT_TRUE(grade);
  EXPECT_EQ(grade->ActionType, SuccessfulActionType::Medium);
  meter->Advance(1.0f);  // stopped: stays
  EXPECT_NEAR(meter->CurrentRatio(), 0.3f, 1e-5f);

  meter->_runSpeed = 0.0f;  // no speed: it holds instead of turning round for ever
  meter->Start();
  meter->Advance(1.0f);
  EXPECT_FLOAT_EQ(meter->CurrentRatio(), 0.75f);
}

TEST_F(ProgressPiecesTest, TheConditionalElementShowsWhenItsCountsAreReached) {
  StatisticsManager::Instance().SetBattlesCount(4);
  struct Row {
    std::vector<ConditionInfo> conditions;
    bool useOr, shown;
  };
  const Row rows[] = {
      {{{"BattlesCount", 3}}, false, true},
      {{{"BattlesCount", 5}}, false, false},
      {{{"BattlesCount", 3}, {"WinsCount", 10}}, false, false},
      {{{"BattlesCount", 3}, {"WinsCount", 10}}, true, true},
      {{{"None", 99}}, false, true},       // nothing counted: shown
      {{{"Unknown", 0}}, false, false},   // an unknown count reads -1
  };
  for (const Row& row : rows) {
    auto* element = world.CreateNode("Element")->AddComponent<ConditionUiElement>();
    element->currentConditions = row.conditions;
    element->useOr = row.useOr;
    element->Show();
    EXPECT_EQ(element->GetNode().ActiveSelf(), row.shown) << row.conditions[0].Type << " or " << row.useOr;
  }
}

}  // namespace
}  // namespace game::testing
