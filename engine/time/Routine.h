#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the scene once per frame.
//
//   Routine Blink() { while (true) { Toggle(); co_await Wait::Seconds(0.5f); } }
//   auto handle = StartRoutine(Blink());
//
// A routine runs at once up to its first wait. It stops when its owner's node is
// deactivated or destroyed, or through StopRoutine(handle).
#include "engine/time/Coroutine.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, FrameEnd, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0.0;               // clock value to reach, for the two timed waits
  float seconds = 0.0f;             // requested duration, turned into `until` on suspend
  std::function<bool()> predicate;  // for Until
};

// Coroutine frames come from free lists by size that keep what is handed back: a routine
// per attack or per delayed call costs no heap call once a level has warmed them up.
struct RoutineFrames {
  static void* Take(std::size_t size);
  static void Give(void* frame, std::size_t size) noexcept;
};

struct Routine {
  struct promise_type {
    static void* operator new(std::size_t size) { return RoutineFrames::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Give(frame, size); }

    WaitState wait;
    Routine get_return_object() {
      return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle) handle.destroy();
  }

  std::coroutine_handle<promise_type> Release() { return std::exchange(handle, {}); }

  std::coroutine_handle<promise_type> handle;
};

// Stops a routine; empty when the routine had already finished when it was started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// The five waits.
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    h.promise().wait = std::move(state);
  }
  void await_resume() const noexcept {}
};

namespace Wait {
inline WaitAwaiter NextFrame() { return {WaitState{WaitKind::NextFrame}}; }
// Game time: scaled by the time scale.
inline WaitAwaiter Seconds(float seconds) { return {WaitState{WaitKind::GameSeconds, 0.0, seconds}}; }
// Real time: unaffected by the time scale.
inline WaitAwaiter RealSeconds(float seconds) { return {WaitState{WaitKind::RealSeconds, 0.0, seconds}}; }
inline WaitAwaiter FrameEnd() { return {WaitState{WaitKind::FrameEnd}}; }
// Checked once per frame after the frame hooks.
inline WaitAwaiter Until(std::function<bool()> predicate) {
  return {WaitState{WaitKind::Until, 0.0, 0.0f, std::move(predicate)}};
}
}  // namespace Wait

}  // namespace eng
