/*
 * Turns a disc by some degrees per frame until it rests exactly on a chosen slice. Initialize must
 * run first, since it sets the slice angle and the resting rotation. StartSpin fixes the target
 * and the total travel, then OnFrame calls Step until that travel is used up and OnStoppedOnIndex
 * reports the slice. Slice i rests at a rotation of i times SliceAngle.
 */
#include "game/meta/wheel/BaseWheel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Node.h"

namespace game {

ENG_ASSET(WheelConfiguration);

void WheelSliceConfiguration::Describe(eng::Fields& f) {
  f("exceptionalReward", exceptionalReward);
  f("reward", reward);
  f("color", color);
}

void WheelConfiguration::Describe(eng::Fields& f) {
  f("slicesCount", slicesCount);
  f("sliceConfigurations", sliceConfigurations);
  f("rotationStartSpeed", rotationStartSpeed);
  f("timesToRotate", timesToRotate);
  f("curve", curve);
  f("useMinLoseStreakForExceptional", useMinLoseStreakForExceptional);
  f("minLoseStreak", minLoseStreak);
}

void BaseWheel::Describe(eng::Fields& f) {
  f("wheelConfiguration", wheelConfiguration);
  f("disc", disc);
}

// At least 1, even without a configuration, because callers divide by it and take remainders.
int32_t BaseWheel::SlicesCount() const {
  const WheelConfiguration* c = wheelConfiguration.Get();
  return c ? std::max(1, c->slicesCount) : 1;
}

// A negative startIndex picks a random slice, and one past the end wraps round. With 8 slices
// SliceAngle is 45 and StartAngle is (180 - 45) / 2 = 67.5.
void BaseWheel::Initialize(int32_t startIndex) {
  _random.Seed(static_cast<uint64_t>(eng::DeviceClock::NowUnix()) ^ reinterpret_cast<uintptr_t>(this));
  SliceAngle = FULL_ROTATION / float(SlicesCount());
  StartAngle = (MAX_SINGLE_SLICE_ANGLE - SliceAngle) * 0.5f;
  CurrentSliceIndex = startIndex >= 0 ? startIndex % SlicesCount() : _random.Range(0, SlicesCount());
  _rotation = SliceAngle * float(CurrentSliceIndex);
  ApplyRotation();
}

int32_t BaseWheel::GetRandomStopIndex() {
  int32_t index = _random.Range(0, SlicesCount());
  const WheelConfiguration* c = wheelConfiguration.Get();
  if (!c || !c->useMinLoseStreakForExceptional) return index;
  auto exceptional = [&](int32_t i) {
    return size_t(i) < c->sliceConfigurations.size() && c->sliceConfigurations[size_t(i)].exceptionalReward;
  };
  eng::Preferences& prefs = eng::Preferences::Shared();
  // A missing counter reads as minLoseStreak, so the first spin may already land on an exceptional
  // slice. With a minimum of 3, such a stop sets 0, the next three spins take plain slices and
  // count up to 3, and the fourth is open again.
  const int32_t streak = prefs.GetInt(LOSE_STREAK_COUNTER, c->minLoseStreak);
  if (streak < c->minLoseStreak) {
    std::vector<int32_t> plain;
    for (int32_t i = 0; i < SlicesCount(); ++i)
      if (!exceptional(i)) plain.push_back(i);
    // A wheel of exceptional slices only has nothing else to land on.
    if (!plain.empty() && exceptional(index)) index = plain[size_t(_random.Range(0, int(plain.size())))];
    prefs.SetInt(LOSE_STREAK_COUNTER, streak + 1);
  } else if (exceptional(index)) {
    prefs.SetInt(LOSE_STREAK_COUNTER, 0);
  }
  return index;
}

void BaseWheel::StartSpin(int32_t spinToIndex) {
  if (_spinning) return;
  const WheelConfiguration* c = wheelConfiguration.Get();
  if (!c) {
    eng::Log::Error("BaseWheel: no wheelConfiguration; the wheel does not spin");
    return;
  }
  _target = spinToIndex >= 0 ? spinToIndex % SlicesCount() : GetRandomStopIndex();
  // The second remainder keeps the count from going negative: from slice 6 to slice 1 of 8, -5
  // becomes 3. With three whole turns the travel is 1080 + 3 * 45 = 1215 degrees.
  const int32_t steps = ((_target - CurrentSliceIndex) % SlicesCount() + SlicesCount()) % SlicesCount();
  // Whole turns only, so the wheel always comes to rest on a slice's middle.
  _total = std::floor(std::max(0.0f, c->timesToRotate)) * FULL_ROTATION + SliceAngle * float(steps);
  _speed = c->rotationStartSpeed;
  _progress = 0.0f;
  _spinning = true;
  // Already on the target with no whole turns: the stop is reported inside this call.
  if (_total <= 0.0f) Step();
}

void BaseWheel::Step() {
  if (!_spinning) return;
  const WheelConfiguration& c = *wheelConfiguration;
  if (_progress < _total) {
    // Never slower than 0.1 degree a frame: a flat curve end or a zero speed still arrives.
    const float speed = std::max(_speed, 0.1f);
    _progress += speed;
    if (_progress < _total) _rotation += speed;
    else _rotation = SliceAngle * float(_target);
    ApplyRotation();
    const float t = _total > 0.0f ? std::clamp(_progress / _total, 0.0f, 1.0f) : 1.0f;
    // Without a curve the speed falls in a straight line: a start of 20 is 10 halfway.
    _speed = std::max(0.1f, c.rotationStartSpeed * (1.0f - (c.curve.Empty() ? t : c.curve.EvaluateNormalized(t))));
    if (_progress < _total) return;
  }
  _rotation = SliceAngle * float(_target);
  ApplyRotation();
  CurrentSliceIndex = _target;
  // Cleared before the report, so a listener finds the wheel at rest.
  _spinning = false;
  OnStoppedOnIndex(_target);
}

void BaseWheel::OnFrame() { Step(); }

void BaseWheel::ApplyRotation() {
  _rotation = std::fmod(_rotation, FULL_ROTATION);
  if (eng::Node* node = disc.Get()) node->SetLocalEulerAngles({0.0f, 0.0f, _rotation});
  OnRotationChanged();
}

}  // namespace game
