// A routine that throws stops, and the log says why. The scene schedules routines
// (engine/scene/SceneRoutines.cpp); this folder knows nothing of the scene.
#include "engine/time/Routine.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"

namespace eng {
namespace {

constexpr std::size_t FrameGrain = 64;
constexpr std::size_t FrameClasses = 32;  // frames up to 2 KiB are kept; larger ones go back

struct FreeFrame {
  FreeFrame* next;
};
// Per thread, so a routine made off the main thread needs no lock.
thread_local FreeFrame* freeFrames[FrameClasses] = {};

std::size_t ClassOf(std::size_t size) { return (size + FrameGrain - 1) / FrameGrain; }

}  // namespace

void* RoutineFrames::Take(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c == 0 || c > FrameClasses) return ::operator new(size);
  if (FreeFrame* frame = freeFrames[c - 1]) {
    freeFrames[c - 1] = frame->next;
    return frame;
  }
  return ::operator new(c * FrameGrain);
}

void RoutineFrames::Give(void* frame, std::size_t size) noexcept {
  std::size_t c = ClassOf(size);
  if (c == 0 || c > FrameClasses) {
    ::operator delete(frame);
    return;
  }
  auto* free = static_cast<FreeFrame*>(frame);
  free->next = freeFrames[c - 1];
  freeFrames[c - 1] = free;
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

}  // namespace eng
