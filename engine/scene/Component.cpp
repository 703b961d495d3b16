/*
 * Passes a component's enable and routine requests on to its scene, which carries them out.
 * GetScene and the routine calls need a node; IsActiveAndEnabled and SetEnabled also work without
 * one.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

Component::~Component() = default;

Scene& Component::GetScene() const { return _node->GetScene(); }

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroyQueued && _node && _node->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Without an active node, or before creation, only the flag changes and the scene is not told.
  if (!_node || !_node->ActiveInHierarchy() || !_created) return;
  if (enabled)
    GetScene().EnableComponent(*this);
  else
    GetScene().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetScene().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().StopRoutine(handle); }

void Component::StopAllRoutines() { GetScene().StopRoutinesOf(*this); }

}  // namespace eng
