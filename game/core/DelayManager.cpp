/*
 * Wraps each request in a small coroutine that waits and then calls back; the public methods
 * differ mainly in which wait they pass. Start runs the coroutine on this component and pairs it
 * with a reference to the manager, which is what a handle later needs to stop it.
 */
#include "game/core/DelayManager.h"

#include "engine/content/Fields.h"

namespace game {
namespace {

// Parameters are taken by value: they live in the routine's frame.
eng::Routine WaitThenCall(eng::WaitAwaiter wait, DelayManager::Callback callback) {
  co_await wait;
  // Calling an empty std::function throws, so a missing callback just makes this a plain wait.
  if (callback) callback();
}

eng::Routine CountFramesThenCall(int framesCount, DelayManager::Callback callback) {
  // With framesCount 3 the loop suspends three times and the callback runs in the third frame
  // after the call.
  for (int waited = 0; waited < framesCount; ++waited) co_await eng::Wait::NextFrame();
  if (callback) callback();
}

}  // namespace

DelayHandle DelayManager::Start(eng::Routine routine) {
  eng::RoutineHandle handle = StartRoutine(std::move(routine));
  if (!handle) return {};
  return DelayHandle(handle, this);
}

DelayHandle DelayManager::ExecuteInOneFrame(Callback callback) {
  return Start(WaitThenCall(eng::Wait::NextFrame(), std::move(callback)));
}

DelayHandle DelayManager::ExecuteInEndOnFrame(Callback callback) {
  return Start(WaitThenCall(eng::Wait::FrameEnd(), std::move(callback)));
}

DelayHandle DelayManager::ExecuteInTime(float timeDelay, Callback callback) {
  return Start(WaitThenCall(eng::Wait::Seconds(timeDelay), std::move(callback)));
}

DelayHandle DelayManager::ExecuteInTimeUnscaled(float timeDelay, Callback callback) {
  return Start(WaitThenCall(eng::Wait::RealSeconds(timeDelay), std::move(callback)));
}

DelayHandle DelayManager::ExecuteInNFrames(int framesCount, Callback callback) {
  // The callback has already run when this returns, so the empty handle tells the caller there is
  // nothing to cancel.
  if (framesCount <= 0) {
    if (callback) callback();
    return {};
  }
  return Start(CountFramesThenCall(framesCount, std::move(callback)));
}

DelayHandle DelayManager::ExecuteRoutine(eng::Routine routine) { return Start(std::move(routine)); }

DelayHandle DelayManager::ExecuteRoutine(eng::WaitAwaiter wait, Callback callback) {
  return Start(WaitThenCall(std::move(wait), std::move(callback)));
}

DelayHandle DelayManager::ExecuteCustomRoutine(std::function<bool()> condition, Callback callback) {
  return Start(WaitThenCall(eng::Wait::Until(std::move(condition)), std::move(callback)));
}

void DelayHandle::Cancel() {
  // Only this copy of the handle is emptied; other copies still name the stopped routine.
  if (DelayManager* owner = _owner.Get()) owner->StopRoutine(_routine);
  *this = {};
}

ENG_COMPONENT(DelayManager);

}  // namespace game
