#pragma once
// DelayManager: every delayed call of the game goes through it. A call is a routine run on
// the manager's persistent node, so it still fires after whoever asked is gone; only
// cancelling its handle stops it. Callbacks run in the frame phase of their wait: next
// frame, game time and real time after the frame hooks, end of frame after rendering.
//
// Keep the handle of each pending call, cancel it before scheduling a new one, and cancel
// it when the owner is disposed.
#include <functional>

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

class DelayManager : public SingletonComponent<DelayManager> {
 public:
  using Callback = std::function<void()>;

  DelayHandle ExecuteInOneFrame(Callback callback);
  // At the end of the current frame, after rendering (the next frame's end when called
  // from the end of a frame).
  DelayHandle ExecuteInEndOnFrame(Callback callback);
  // After `timeDelay` seconds of game time (stretched by the time scale).
  DelayHandle ExecuteInTime(float timeDelay, Callback callback);
  // After `timeDelay` seconds of real time.
  DelayHandle ExecuteInTimeUnscaled(float timeDelay, Callback callback);
  // After `framesCount` frames; at once, during the call, when framesCount <= 0.
  DelayHandle ExecuteInNFrames(int framesCount, Callback callback);
  // A routine made by the caller, run on the manager.
  DelayHandle ExecuteRoutine(eng::Routine routine);
  // After one engine wait (eng::Wait::...) is satisfied.
  DelayHandle ExecuteRoutine(eng::WaitAwaiter wait, Callback callback);
  // After the condition first holds, checked once per frame from the next frame on.
  DelayHandle ExecuteCustomRoutine(std::function<bool()> condition, Callback callback);

 private:
  DelayHandle Start(eng::Routine routine);
};

}  // namespace game
