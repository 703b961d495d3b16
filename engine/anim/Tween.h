#pragma once
// Tween: a small handle to one running tween of the scene's TweenSystem. Copies refer to
// the same tween; a handle outlives its tween safely (every call on a finished, killed or
// reused tween does nothing, and IsActive reads false). Settings chain:
//
//   tweens.Scale(*icon, 1.2f, 0.3f).SetEase(bounceCurve).OnComplete([this] { _bounce = {}; });
//
// Defaults: DefaultEase, no delay, played once, game time, starting at the next animation
// phase. A tween from a node's current value reads it when it starts (after its delay).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/anim/AnimTime.h"
#include "engine/anim/Ease.h"

namespace eng {

class Curve;
struct TweenPool;

enum class LoopKind {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // every other loop runs back
};

class Tween {
 public:
  Tween() = default;

  // Not finished, not killed. A paused tween is active.
  bool IsActive() const;
  bool IsPlaying() const;  // active and not paused
  explicit operator bool() const { return IsActive(); }

  Tween& SetEase(Ease ease);
  // A curve as the easing: its value over its time span is the fraction of the way from the
  // start value to the end value (a curve that ends at 0 brings the value back). Copied.
  Tween& SetEase(const Curve& curve);
  Tween& SetDelay(float seconds);
  // count 1 plays once; -1 loops until killed. Completion comes after the last loop.
  Tween& SetLoops(int count, LoopKind kind = LoopKind::Restart);
  Tween& SetUpdateTime(AnimTime time);
  // After every step that changed the value (the last one too).
  Tween& OnUpdate(std::function<void()> callback);
  // Once, when the tween ends by itself or through Complete; never after Kill or when its
  // target was destroyed.
  Tween& OnComplete(std::function<void()> callback);

  void Pause();
  void Resume();
  // Stops it where it is; with complete, as Complete() instead.
  void Kill(bool complete = false);
  // Jumps to the end value (of the last loop), then OnUpdate and OnComplete.
  void Complete();

  float Duration() const;
  // Seconds played in the current loop, delay not counted.
  float Elapsed() const;

  friend bool operator==(const Tween& a, const Tween& b) {
    return a._index == b._index && a._generation == b._generation && !a._pool.owner_before(b._pool) &&
           !b._pool.owner_before(a._pool);
  }

 private:
  friend class TweenSystem;
  Tween(std::weak_ptr<TweenPool> pool, uint32_t index, uint32_t generation)
      : _pool(std::move(pool)), _index(index), _generation(generation) {}
  struct TweenRecord* Record() const;

  std::weak_ptr<TweenPool> _pool;
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

}  // namespace eng
