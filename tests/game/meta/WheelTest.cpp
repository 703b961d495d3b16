// The wheel of fortune: its geometry, spins of whole turns that end on their slice, one spin
// at a time, and the lose streak that keeps the big prizes away for a few spins.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "engine/scene/Node.h"
#include "game/meta/wheel/BaseWheel.h"
#include "tests/game/meta/MetaTestWorld.h"

namespace game::testing {
namespace {

class RecordingWheel : public BaseWheel {
 public:
  std::vector<int32_t> stops;

 protected:
  void OnStoppedOnIndex(int32_t index) override { stops.push_back(index); }
};

class WheelTest : public MetaTest {
 protected:
  WheelTest() {
    config.slicesCount = 8;
    config.sliceConfigurations.resize(8);
    config.rotationStartSpeed = 10.0f;
    config.timesToRotate = 3.7f;
    config.curve = eng::Curve::Linear(0, 0, 1, 1);
    wheel = world.CreateNode("Wheel")->AddComponent<RecordingWheel>();
    wheel->wheelConfiguration = &config;
    wheel->disc = &wheel->GetNode();
    wheel->Initialize(2);
  }
  // Steps until the spin ends; the frames it took.
  int SpinOut() {
    int frames = 0;
    while (wheel->IsSpinning() && frames < 100000) {
      wheel->Step();
      ++frames;
    }
    return frames;
  }
  void MarkExceptional(std::vector<int> slices) {
    for (int i : slices) config.sliceConfigurations[size_t(i)].exceptionalReward = true;
    config.useMinLoseStreakForExceptional = true;
  }

  WheelConfiguration config;
  RecordingWheel* wheel = nullptr;
};

TEST_F(WheelTest, EightSlicesMakeFortyFiveDegreesEach) {
  EXPECT_FLOAT_EQ(wheel->SliceAngle, 45.0f);
  EXPECT_FLOAT_EQ(wheel->StartAngle, 67.5f);
  EXPECT_EQ(wheel->CurrentSliceIndex, 2);
  EXPECT_FLOAT_EQ(wheel->Rotation(), 90.0f);
}

TEST_F(WheelTest, ASpinTurnsWholeTurnsPlusTheWayToItsSliceAndStopsThere) {
  struct Row {
    int from, to;
    float total;
  };
  const Row rows[] = {{2, 2, 3 * 360.0f}, {2, 3, 3 * 360.0f + 45}, {2, 1, 3 * 360.0f + 7 * 45}, {7, 0, 3 * 360.0f + 45}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.from) + " to " + std::to_string(row.to));
    wheel->Initialize(row.from);
    wheel->stops.clear();
    wheel->StartSpin(row.to);
    EXPECT_FLOAT_EQ(wheel->TotalRotation(), row.total);
    wheel->StartSpin((row.to + 4) % 8);  // ignored while spinning
    const int frames = SpinOut();
    // It slows down: far more frames than at its starting speed.
    EXPECT_GT(frames, int(row.total / config.rotationStartSpeed) + 20);
    EXPECT_EQ(wheel->stops, std::vector<int32_t>{row.to});
    EXPECT_EQ(wheel->CurrentSliceIndex, row.to);
    EXPECT_FLOAT_EQ(wheel->Rotation(), 45.0f * float(row.to));
    EXPECT_FLOAT_EQ(wheel->GetNode().LocalEulerAngles().z, 45.0f * float(row.to) > 180 ? 45.0f * float(row.to) - 360 : 45.0f * float(row.to));
  }
}

TEST_F(WheelTest, AWheelWithoutSpeedStillArrives) {
  config.rotationStartSpeed = 0.0f;
  config.timesToRotate = 0.0f;
  wheel->StartSpin(3);
  SpinOut();
  EXPECT_EQ(wheel->stops, std::vector<int32_t>{3});
}

TEST_F(WheelTest, AfterABigPrizeTheNextSpinsCannotHitOne) {
  MarkExceptional({0, 1, 2, 3, 4, 5, 6});  // only slice 7 is plain
  eng::Preferences::Shared().SetInt(BaseWheel::LOSE_STREAK_COUNTER, 0);
  for (int spin = 0; spin < 3; ++spin) EXPECT_EQ(wheel->GetRandomStopIndex(), 7) << "spin " << spin;
  // The streak is served: a big prize can come, and once it does the count starts again.
  int spins = 0;
  while (wheel->GetRandomStopIndex() == 7 && spins < 1000) ++spins;
  EXPECT_LT(spins, 1000);
  EXPECT_EQ(eng::Preferences::Shared().GetInt(BaseWheel::LOSE_STREAK_COUNTER, -1), 0);
  for (int spin = 0; spin < 3; ++spin) EXPECT_EQ(wheel->GetRandomStopIndex(), 7);
}

TEST_F(WheelTest, AWheelOfBigPrizesOnlyStillStops) {
  MarkExceptional({0, 1, 2, 3, 4, 5, 6, 7});
  eng::Preferences::Shared().SetInt(BaseWheel::LOSE_STREAK_COUNTER, 0);
  const int32_t index = wheel->GetRandomStopIndex();
  EXPECT_GE(index, 0);
  EXPECT_LT(index, 8);
}

}  // namespace
}  // namespace game::testing
