/*
 * Starts routines on the manager and wraps each in a handle that can stop it.
 */
#include "game/core/DelayManager.h"

#include "engine/content/Fields.h"

namespace game {

DelayHandle DelayManager::Start(eng::Routine routine) {
  eng::RoutineHandle handle = StartRoutine(std::move(routine));
  // Nothing to cancel, so the caller gets an empty handle.
  if (!handle) return {};
  return DelayHandle(handle, this);
}

DelayHandle DelayManager::ExecuteRoutine(eng::Routine routine) { return Start(std::move(routine)); }

void DelayHandle::Cancel() {
  if (DelayManager* owner = _owner.Get()) owner->StopRoutine(_routine);
  *this = {};
}

ENG_COMPONENT(DelayManager);

}  // namespace game
