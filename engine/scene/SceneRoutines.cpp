// The scene's routine scheduler: routines start on a component, wait in slots and are
// resumed in the frame phases that match their waits (phase 5, and phase 8 for FrameEnd).
#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace eng {

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
  // From here the scene owns the coroutine frame, so each way out must destroy it or leave it in a
  // slot.
  auto handle = routine.Release();
  if (!handle) return {};
  if (!owner._node || !owner._node->ActiveInHierarchy()) {
    Log::Error("Routine not started: its component's node '" + owner.GetNode().Name() + "' is inactive");
    handle.destroy();
    return {};
  }
  uint64_t id = _nextRoutineId++;
  // The plain pointer only identifies the owner in StopRoutinesOf; the Ref tells whether it is
  // still alive before its count is touched.
  _routines.push_back(RoutineSlot{id, handle, &owner, Ref<Component>(&owner)});
  // Counted before the first resume, since ResumeSlot takes one off if the routine finishes at
  // once.
  ++owner._routineCount;
  ResumeSlot(_routines.size() - 1);
  CompactRoutines();
  return RoutineHandle{id};
}

bool Scene::PrepareWait(RoutineSlot& slot) {
  WaitState& wait = slot.handle.promise().wait;
  slot.waitFrame = _clock.frameCount;
  slot.waitLate = _inFrameEnd;
  // Measured from the clock at the moment of suspending: Seconds(0.5) at time 2.0 is due at 2.5. A
  // loop of waits therefore adds up any overshoot.
  if (wait.kind == WaitKind::GameSeconds) wait.until = _clock.time + wait.seconds;
  if (wait.kind == WaitKind::RealSeconds) wait.until = _clock.realTime + wait.seconds;
  return true;
}

// Resumes one routine; false when it finished or was stopped (its slot is then empty).
bool Scene::ResumeSlot(size_t index) {
  // Keeps CompactRoutines from moving slots while the coroutine runs, so the index still fits
  // afterwards.
  ++_routineWalk;
  _routines[index].running = true;
  auto handle = _routines[index].handle;
  handle.resume();
  RoutineSlot& slot = _routines[index];  // the vector may have grown meanwhile
  slot.running = false;
  --_routineWalk;
  // The routine suspends at its end instead of freeing itself, so done() can be asked here. One
  // that threw also ends up done.
  if (handle.done() || slot.stopRequested) {
    handle.destroy();
    slot.handle = {};
    if (Component* owner = slot.ownerRef.Get()) --owner->_routineCount;
    return false;
  }
  PrepareWait(slot);
  return true;
}

void Scene::StopRoutine(RoutineHandle h) {
  for (auto& slot : _routines) {
    if (slot.id != h.id || !slot.handle) continue;
    // A coroutine must not be destroyed while it runs, so a routine that stops itself is only
    // marked and ResumeSlot destroys it at its next suspension.
    if (slot.running) {
      slot.stopRequested = true;
      return;
    }
    slot.handle.destroy();
    slot.handle = {};
    if (Component* owner = slot.ownerRef.Get()) --owner->_routineCount;
    CompactRoutines();
    return;
  }
}

void Scene::StopRoutinesOf(const Component& owner) {
  for (auto& slot : _routines) {
    if (slot.owner != &owner || !slot.handle) continue;
    if (slot.running) {
      slot.stopRequested = true;
      continue;
    }
    slot.handle.destroy();
    slot.handle = {};
    if (Component* o = slot.ownerRef.Get()) --o->_routineCount;
  }
  CompactRoutines();
}

size_t Scene::RoutineCount() const {
  return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(),
                                           [](const RoutineSlot& s) { return bool(s.handle); }));
}

void Scene::CompactRoutines() {
  // Walks go by index, so emptied slots stay until the outermost walk is over.
  if (_routineWalk > 0) return;
  _routines.erase(std::remove_if(_routines.begin(), _routines.end(),
                                 [](const RoutineSlot& s) { return !s.handle; }),
                  _routines.end());
}

void Scene::ResumeRoutines(WaitKind phase) {
  // Waits begun while the end-of-frame routines run are marked late through this flag.
  _inFrameEnd = phase == WaitKind::FrameEnd;
  ++_routineWalk;
  size_t count = _routines.size();  // routines started now wait for their next turn
  for (size_t i = 0; i < count; ++i) {
    RoutineSlot& slot = _routines[i];
    if (!slot.handle || slot.running) continue;
    Component* owner = slot.ownerRef.Get();
    // A routine whose owner is gone, queued for destruction or on an inactive node is dropped
    // instead of resumed.
    if (!owner || owner->_destroyQueued || !owner->GetNode().ActiveInHierarchy()) {
      slot.handle.destroy();
      slot.handle = {};
      if (owner) --owner->_routineCount;
      continue;
    }
    const WaitState& wait = slot.handle.promise().wait;
    // A wait begun in frame 10 is not ready in phase 5 of frame 10, even if it began in a hook
    // just before.
    bool laterFrame = slot.waitFrame < _clock.frameCount;
    bool ready = false;
    if (phase == WaitKind::FrameEnd) {
      // A FrameEnd wait begun in OnFrame of frame 10 ends in that frame; one begun during phase 8
      // ends in frame 11.
      ready = wait.kind == WaitKind::FrameEnd && (laterFrame || !slot.waitLate);
    } else {
      switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: ready = laterFrame; break;
        case WaitKind::GameSeconds: ready = laterFrame && _clock.time + 1e-9 >= wait.until; break;
        case WaitKind::RealSeconds: ready = laterFrame && _clock.realTime + 1e-9 >= wait.until; break;
        // An empty predicate counts as true, so it waits just one frame.
        case WaitKind::Until: ready = laterFrame && (!wait.predicate || wait.predicate()); break;
        case WaitKind::FrameEnd: break;
      }
    }
    if (ready) {
      --_routineWalk;  // ResumeSlot counts itself
      ResumeSlot(i);
      ++_routineWalk;
    }
  }
  --_routineWalk;
  CompactRoutines();
  if (phase == WaitKind::FrameEnd) _inFrameEnd = true;  // routines started after this wait a frame
  else _inFrameEnd = false;
}

}  // namespace eng
