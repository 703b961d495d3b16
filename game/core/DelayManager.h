#pragma once
// DelayManager: every delayed call of the game goes through it. A call is a routine run on
// the manager's persistent node, so it still fires after whoever asked is gone; only
// cancelling its handle stops it. Callbacks run in the frame phase of their wait: next
// frame, game time and real time after the frame hooks, end of frame after rendering.
//
// Keep the handle of each pending call, cancel it before scheduling a new one, and cancel
// it when the owner is disposed.
//
// A callback is kept as it is passed, inside the call's routine frame (no std::function
// around it), and frames are reused: a call scheduled every attack makes no heap call.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/SingletonComponent.h"

namespace game {

class DelayManager;

// A pending call; empty when nothing is pending (or the call ran at once). Copies name the
// same call.
class DelayHandle {
 public:
  DelayHandle() = default;

  // Stops the call if it is still pending and empties the handle. Safe on an empty or
  // finished handle, and once the delay service that runs it is gone.
  void Cancel();

  explicit operator bool() const { return bool(_routine); }

 private:
  friend class DelayManager;
  DelayHandle(eng::RoutineHandle routine, DelayManager* owner) : _routine(routine), _owner(owner) {}

  eng::RoutineHandle _routine;
  eng::Ref<DelayManager> _owner;  // empty once that service is gone
};

namespace detail {

// Calls `callback` unless it is an empty function or null pointer.
template <class F>
void CallIfSet(F& callback) {
  if constexpr (std::is_same_v<F, std::nullptr_t>) {
    return;
  } else if constexpr (std::is_constructible_v<bool, F&>) {
    if (static_cast<bool>(callback)) callback();
  } else {
    callback();
  }
}

// Parameters are taken by value: they live in the routine's frame.
template <class F>
eng::Routine WaitThenCall(eng::WaitAwaiter wait, F callback) {
  co_await wait;
  CallIfSet(callback);
}

template <class F>
eng::Routine CountFramesThenCall(int framesCount, F callback) {
  for (int waited = 0; waited < framesCount; ++waited) co_await eng::Wait::NextFrame();
  CallIfSet(callback);
}

}  // namespace detail

class DelayManager : public SingletonComponent<DelayManager> {
 public:
  // Any callable taking nothing: a lambda, a function, a std::function (empty ones are
  // skipped), or nullptr.
  using Callback = std::function<void()>;

  template <class F>
  DelayHandle ExecuteInOneFrame(F callback) {
    return Start(detail::WaitThenCall(eng::Wait::NextFrame(), std::move(callback)));
  }
  // At the end of the current frame, after rendering (the next frame's end when called
  // from the end of a frame).
  template <class F>
  DelayHandle ExecuteInEndOnFrame(F callback) {
    return Start(detail::WaitThenCall(eng::Wait::FrameEnd(), std::move(callback)));
  }
  // After `timeDelay` seconds of game time (stretched by the time scale).
  template <class F>
  DelayHandle ExecuteInTime(float timeDelay, F callback) {
    return Start(detail::WaitThenCall(eng::Wait::Seconds(timeDelay), std::move(callback)));
  }
  // After `timeDelay` seconds of real time.
  template <class F>
  DelayHandle ExecuteInTimeUnscaled(float timeDelay, F callback) {
    return Start(detail::WaitThenCall(eng::Wait::RealSeconds(timeDelay), std::move(callback)));
  }
  // After `framesCount` frames; at once, during the call, when framesCount <= 0.
  template <class F>
  DelayHandle ExecuteInNFrames(int framesCount, F callback) {
    if (framesCount <= 0) {
      detail::CallIfSet(callback);
      return {};
    }
    return Start(detail::CountFramesThenCall(framesCount, std::move(callback)));
  }
  // A routine made by the caller, run on the manager.
  DelayHandle ExecuteRoutine(eng::Routine routine);
  // After one engine wait (eng::Wait::...) is satisfied.
  template <class F>
  DelayHandle ExecuteRoutine(eng::WaitAwaiter wait, F callback) {
    return Start(detail::WaitThenCall(std::move(wait), std::move(callback)));
  }
  // After the condition first holds, checked once per frame from the next frame on.
  template <class F>
  DelayHandle ExecuteCustomRoutine(std::function<bool()> condition, F callback) {
    return Start(detail::WaitThenCall(eng::Wait::Until(std::move(condition)), std::move(callback)));
  }

 private:
  DelayHandle Start(eng::Routine routine);
};

}  // namespace game
