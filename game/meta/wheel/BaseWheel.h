#pragma once
// The wheel of fortune: a disc of equal slices that spins several whole turns, slows down
// along its curve and stops on a chosen or random slice. Exceptional slices (the big prizes)
// can be kept out of reach until the player has had a number of spins without one; that
// lose streak lives in the preferences store. One spin at a time, stepped once per frame.
// The concrete wheel (PrizeWheel) says what a slice shows and pays.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/content/Asset.h"
#include "engine/content/Color.h"
#include "engine/platform/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/RewardSO.h"

namespace eng {
class Node;
}

namespace game {

struct WheelSliceConfiguration {
  bool exceptionalReward = false;
  eng::Ref<RewardSO> reward;
  eng::Color color{0.23f, 0.56f, 0.94f, 1.0f};  // the slice's tint
  void Describe(eng::Fields& f);
};

class WheelConfiguration : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;

  int32_t slicesCount = 8;
  std::vector<WheelSliceConfiguration> sliceConfigurations;  // one per slice
  float rotationStartSpeed = 20.0f;  // degrees per frame at the start
  float timesToRotate = 3.0f;        // whole turns before the final approach
  eng::Curve curve;                  // easing over the spin's progress, 0..1
  bool useMinLoseStreakForExceptional = false;
  int32_t minLoseStreak = 3;
};

class BaseWheel : public eng::Component {
 public:
  static constexpr float MAX_SINGLE_SLICE_ANGLE = 180.0f;
  static constexpr float FULL_ROTATION = 360.0f;
  static constexpr std::string_view LOSE_STREAK_COUNTER = "LoseStreakCounter";

  void Describe(eng::Fields& f) override;
  void OnFrame() override;

  void Initialize(int32_t startIndex);
  // A negative index stops on a random slice; ignored while a spin runs.
  void StartSpin(int32_t spinToIndex);
  int32_t GetRandomStopIndex();
  bool IsSpinning() const { return _spinning; }
  // Advances a running spin by one frame.
  void Step();

  float StartAngle = 0.0f, SliceAngle = 45.0f;
  int32_t CurrentSliceIndex = 0;
  float Rotation() const { return _rotation; }  // the disc's z rotation, degrees
  float TotalRotation() const { return _total; }

  eng::Ref<WheelConfiguration> wheelConfiguration;
  eng::Ref<eng::Node> disc;  // turned about its z axis

 protected:
  virtual void OnStoppedOnIndex(int32_t index) = 0;
  // After every change of the rotation; interface wheels place their slices here.
  virtual void OnRotationChanged() {}
  int32_t SlicesCount() const;

 private:
  void ApplyRotation();
  eng::Random _random;
  bool _spinning = false;
  int32_t _target = 0;
  float _speed = 0.0f, _progress = 0.0f, _total = 0.0f, _rotation = 0.0f;
};

}  // namespace game
