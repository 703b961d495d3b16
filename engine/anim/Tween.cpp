/*
 * Resolves a tween handle to its pooled record before touching it, then changes or ends that
 * record. The handle holds a weak pool pointer, a slot index and a generation; if the pool has
 * gone or the generation has moved on, the lookup gives null and the call has no effect. Setters
 * only store settings for later writes, while ending a tween goes through the pool's Release.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenInternal.h"
#include "engine/platform/Log.h"

namespace eng {

TweenRecord* Tween::Record() const {
  auto pool = _pool.lock();
  return pool ? pool->Get(_index, _generation) : nullptr;
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
  TweenRecord* r = Record();
  return r && !r->paused;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Record()) {
    r->ease = ease;
    r->useCurve = false;
  }
  return *this;
}

Tween& Tween::SetEase(const Curve& curve) {
  if (TweenRecord* r = Record()) {
    if (curve.Empty()) {
      Log::Warning("Tween: an easing curve without keys; the tween stays linear");
      r->ease = Ease::Linear;
      r->useCurve = false;
      return *this;
    }
    r->curve = curve;
    r->useCurve = true;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Ignored once the tween has started; a negative or NaN delay fails the comparison and becomes
  // 0.
  if (TweenRecord* r = Record(); r && !r->started) r->delayLeft = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopKind kind) {
  if (TweenRecord* r = Record()) {
    // The stored count is never 0: -5 becomes -1 and 0 becomes 1.
    r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    r->loopKind = kind;
  }
  return *this;
}

Tween& Tween::SetUpdateTime(AnimTime time) {
  if (TweenRecord* r = Record()) r->time = time;
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
  return *this;
}

void Tween::Pause() {
  if (TweenRecord* r = Record()) r->paused = true;
}

void Tween::Resume() {
  if (TweenRecord* r = Record()) r->paused = false;
}

void Tween::Kill(bool complete) {
  if (complete) {
    Complete();
    return;
  }
  auto pool = _pool.lock();
  if (pool && pool->Get(_index, _generation)) pool->Release(_index, false);
}

void Tween::Complete() {
  auto pool = _pool.lock();
  TweenRecord* r = pool ? pool->Get(_index, _generation) : nullptr;
  if (!r) return;
  if (r->hasTarget && !r->target) {
    pool->Release(_index, false);  // its target is gone: nothing to write, nobody to tell
    return;
  }
  // Keeps the record's functions alive while they run, even if one of them kills the tween.
  pool->EnterCall();
  pool->WriteEnd(*r);
  // The write ran the setter, which may have ended this tween, so look it up again.
  r = pool->Get(_index, _generation);
  if (r && r->onUpdate) r->onUpdate();  // may kill this tween: the record stays in place
  std::function<void()> done;
  // Released before the callback runs, so the tween already reads as inactive inside it.
  if (pool->Get(_index, _generation)) done = pool->Release(_index, true);
  if (done) done();
  pool->LeaveCall();
}

float Tween::Duration() const {
  TweenRecord* r = Record();
  return r ? r->duration : 0.0f;
}

float Tween::Elapsed() const {
  TweenRecord* r = Record();
  return r ? r->elapsed : 0.0f;
}

}  // namespace eng
