#include "game/core/TimeManager.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace game {

TimeManager::TimeManager() : _scene(eng::Scene::Current()) {
  if (eng::Clock* clock = GetClock()) {
    // Values that belong to scale 1, even if someone changed the scale before we existed.
    float scale = clock->timeScale > 0.0f ? clock->timeScale : 1.0f;
    _fixedDeltaTime = clock->fixedStep / scale;
    _maxFrameStep = clock->maxFrameStep / scale;
  }
}

TimeManager::~TimeManager() {
  // Only stop the routine: a pending callback belongs to a service that is going away.
  if (_currentTweener) _currentTweener->routine.Cancel();
}

eng::Clock* TimeManager::GetClock() const { return _scene ? &_scene->GetClock() : nullptr; }

float TimeManager::CurrentValue() const {
  const eng::Clock* clock = GetClock();
  return clock ? clock->timeScale : DefaultTimeScale;
}

void TimeManager::Set(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) {
    eng::Log::Error("TimeManager: time scale must be 0 or more, got " + std::to_string(scale));
    return;
  }
  eng::Clock* clock = GetClock();
  if (!clock) return;
  // Both steps from their scale-1 values rather than rescaled by new / old: the same result,
  // without drift, and a scale of 0 does not poison later changes.
  clock->timeScale = scale;
  clock->fixedStep = _fixedDeltaTime * scale;
  clock->maxFrameStep = _maxFrameStep * scale;
}

void TimeManager::CompleteCurrentChange() {
  // A completion callback may start another change; complete that one too.
  for (int guard = 0; guard < 16 && _currentTweener; ++guard) {
    Tweener done = std::move(*_currentTweener);
    _currentTweener.reset();
    done.routine.Cancel();
    Set(done.to);
    if (done.onComplete) done.onComplete();
  }
}

void TimeManager::SetTimeScale(float newValue) {
  CompleteCurrentChange();
  Set(newValue);
}

void TimeManager::SetTimeScaleImmediate(float timeScale) { Set(timeScale); }

void TimeManager::SetDefaultImmediate() {
  CompleteCurrentChange();
  Set(DefaultTimeScale);
}

void TimeManager::SetDefault(float switchDuration, Callback callback) {
  SetTimeScale(TimeChangeInfo{DefaultTimeScale, switchDuration}, std::move(callback));
}

void TimeManager::SetTimeScale(const TimeChangeInfo& changeInfo, Callback callback) {
  CompleteCurrentChange();
  if (!std::isfinite(changeInfo.TimeScale) || changeInfo.TimeScale < 0.0f) {
    Set(changeInfo.TimeScale);  // logs the refusal
    if (callback) callback();
    return;
  }
  if (!(changeInfo.SwitchDuration > 0.0f)) {
    Set(changeInfo.TimeScale);
    if (callback) callback();
    return;
  }
  uint64_t serial = ++_tweenerSerial;
  _currentTweener = Tweener{CurrentValue(), changeInfo.TimeScale, changeInfo.SwitchDuration, 0.0f,
                            std::move(callback), {}};
  DelayHandle handle = DelayManager::Instance().ExecuteRoutine(RunTweener(serial));
  if (_currentTweener && _tweenerSerial == serial) _currentTweener->routine = handle;
}

eng::Routine TimeManager::RunTweener(uint64_t serial) {
  while (true) {
    co_await eng::Wait::NextFrame();
    if (!_currentTweener || _tweenerSerial != serial) co_return;
    const eng::Clock* clock = GetClock();
    Tweener& t = *_currentTweener;
    t.elapsed += clock ? clock->realDeltaTime : 0.0f;
    if (t.elapsed >= t.duration) {
      Tweener done = std::move(t);
      _currentTweener.reset();
      Set(done.to);
      if (done.onComplete) done.onComplete();
      co_return;
    }
    Set(t.from + (t.to - t.from) * (t.elapsed / t.duration));
  }
}

}  // namespace game
