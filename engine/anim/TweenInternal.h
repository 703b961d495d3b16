#pragma once
// The pooled tween records behind Tween handles. Only Tween.cpp and TweenSystem.cpp see it.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Curve.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Ref.h"

namespace eng {

enum class TweenKind : uint8_t {
  Values,    // channels interpolated from `from` to `to`
  Rotation,  // a quaternion turned the shortest way; `from`/`to` hold x, y, z, w
};

struct TweenRecord {
  uint32_t generation = 1;
  bool active = false;
  bool paused = false;
  bool started = false;
  bool hasTarget = false;
  bool fromCurrent = false;  // read `from` with `read` when the tween starts
  bool useCurve = false;
  TweenKind kind = TweenKind::Values;
  AnimTime time = AnimTime::Game;
  LoopKind loopKind = LoopKind::Restart;
  Ease ease = DefaultEase;
  int channels = 1;
  int loops = 1;       // -1: for ever
  int loopsDone = 0;
  float duration = 0.0f;
  float delayLeft = 0.0f;
  float elapsed = 0.0f;
  uint64_t bornWalk = 0;  // the walk during which it was made; it waits for the next one
  float from[4] = {};
  float to[4] = {};
  Curve curve;
  Ref<Object> target;
  std::function<void(float*)> read;         // current value, for fromCurrent
  std::function<void(const float*)> apply;  // writes a value
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
};

struct TweenPool {
  // A deque keeps records in place while callbacks make new tweens, so a callback may run
  // from its own record.
  std::deque<TweenRecord> records;
  std::vector<uint32_t> freeList;
  // Slots released while a callback runs; freed (and their callbacks dropped) once none runs,
  // so a running callback is never destroyed or overwritten.
  std::vector<uint32_t> releasedInCall;
  int calling = 0;
  uint64_t walk = 0;     // number of the walk in progress (or the last one)
  bool walking = false;

  void EnterCall() { ++calling; }
  void LeaveCall();

  TweenRecord* Get(uint32_t index, uint32_t generation) {
    if (index >= records.size()) return nullptr;
    TweenRecord& r = records[index];
    return (r.active && r.generation == generation) ? &r : nullptr;
  }
  // Ends a tween: the slot is free and old handles read it as gone. Returns the completion
  // callback when `takeCompletion`, for the caller to run after the slot is settled.
  std::function<void()> Release(uint32_t index, bool takeCompletion);
  // Moves a record to its end value (the last loop's) and writes it.
  void WriteEnd(TweenRecord& r);
  void Write(TweenRecord& r, float fraction);
};

}  // namespace eng
