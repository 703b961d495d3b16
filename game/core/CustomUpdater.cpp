/*
 * Two lists of raw pointers are walked once per frame, one by the frame hook with the clock's step
 * and one by a looping routine with a step it measures itself. Neither list changes length during
 * a pass: additions wait in a queue and removals leave null slots. One end-of-frame routine then
 * drops the slots and appends the queue. Disabling stops both routines, so enabling has to restart
 * the loop and reschedule any leftover work.
 */
#include "game/core/CustomUpdater.h"

#include "engine/content/Fields.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace game {

void CustomUpdater::OnEnabled() {
  // Routines stop when the node is switched off; start again when it is back.
  updateRoutine = StartRoutine(UnscaledLoop());
  _settleRoutine = {};
  // Work queued before or during a disabled spell has no routine left to apply it, and would
  // otherwise wait for the next Add or Remove.
  if (!_pendingAdds.empty() || _holes) ScheduleSettle();
}

void CustomUpdater::OnDisabled() {
  // Also when only the component is switched off: OnEnabled starts them again.
  StopRoutine(updateRoutine);
  StopRoutine(_settleRoutine);
  updateRoutine = {};
  _settleRoutine = {};
}

void CustomUpdater::OnFrame() {
  float dt = GetScene().GetClock().deltaTime;
  // Null slots are objects removed earlier in this frame, possibly by a callback in this same
  // pass.
  for (size_t i = 0; i < customUpdateObjects.size(); ++i)
    if (ICustomUpdate* obj = customUpdateObjects[i]) obj->CustomUpdate(dt);
}

eng::Routine CustomUpdater::UnscaledLoop() {
  const eng::Clock& clock = GetScene().GetClock();
  // Measuring starts here, so time spent disabled is not passed on: a restart at 20.0 s with the
  // next frame at 20.5 s gives a first step of 0.5 s.
  lastUpdateTime = clock.realTime;
  co_await eng::Wait::NextFrame();
  while (true) {
    double now = clock.realTime;
    // Subtract in double and narrow afterwards; a float clock would lose small steps in a long
    // session.
    float dt = static_cast<float>(now - lastUpdateTime);
    for (size_t i = 0; i < customUnscaledUpdateObjects.size(); ++i)
      if (ICustomUpdate* obj = customUnscaledUpdateObjects[i]) obj->CustomUpdate(dt);
    lastUpdateTime = now;
    co_await eng::Wait::NextFrame();
  }
}

void CustomUpdater::Add(ICustomUpdate* obj, bool unscaled) {
  if (!obj) return;
  _pendingAdds.push_back({obj, unscaled});
  ScheduleSettle();
}

void CustomUpdater::Remove(ICustomUpdate* obj, bool unscaled) {
  if (!obj) return;
  // A registration not yet applied is simply withdrawn (the latest one, as a list would).
  for (size_t i = _pendingAdds.size(); i-- > 0;) {
    if (_pendingAdds[i].obj == obj && _pendingAdds[i].unscaled == unscaled) {
      _pendingAdds.erase(_pendingAdds.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
  auto& list = unscaled ? customUnscaledUpdateObjects : customUpdateObjects;
  // Only the first match is blanked, so an object registered twice needs two removals.
  auto it = std::find(list.begin(), list.end(), obj);
  if (it == list.end()) return;
  *it = nullptr;
  _holes = true;
  ScheduleSettle();
}

void CustomUpdater::ScheduleSettle() {
  // One settle serves all changes of a frame; on an inactive node the work stays queued for
  // OnEnabled.
  if (_settleRoutine || !GetNode().ActiveInHierarchy()) return;
  _settleRoutine = StartRoutine(SettleAtFrameEnd());
}

eng::Routine CustomUpdater::SettleAtFrameEnd() {
  co_await eng::Wait::FrameEnd();
  _settleRoutine = {};
  Settle();
}

void CustomUpdater::Settle() {
  if (_holes) {
    // Order is kept: A, null, B with C pending becomes A, B, C.
    for (auto* list : {&customUpdateObjects, &customUnscaledUpdateObjects})
      list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    _holes = false;
  }
  for (const PendingAdd& add : _pendingAdds)
    (add.unscaled ? customUnscaledUpdateObjects : customUpdateObjects).push_back(add.obj);
  _pendingAdds.clear();
}

// Queued additions are not counted until they settle; duplicates count separately.
size_t CustomUpdater::CountOf(const ICustomUpdate* obj, bool unscaled) const {
  const auto& list = unscaled ? customUnscaledUpdateObjects : customUpdateObjects;
  return static_cast<size_t>(std::count(list.begin(), list.end(), obj));
}

ENG_COMPONENT(CustomUpdater);

}  // namespace game
