/*
 * Tracks whether an object is held or was just dropped. Activate marks it taken at once, while
 * Deactivate only schedules the release, so both states block taking through the same flag.
 */
#include "game/characters/TakableObstacle.h"
#include "engine/content/TypeRegistry.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "game/characters/MoveControllerBase.h"

namespace game {

ENG_COMPONENT(TakableObstacle);

TakableObstacle::~TakableObstacle() = default;

void TakableObstacle::Describe(eng::Fields& f) {
  f("_rigidbody", _rigidbody);
  f("_canTake", _canTake);
  f("_delayToDeactivate", _delayToDeactivate);
}

void TakableObstacle::OnCreated() {
  _defaultParent = GetNode().Parent();
  if (!_rigidbody) _rigidbody = GetNode().GetComponent<eng::RigidBody>();
}

void TakableObstacle::OnDestroyed() {
  _deactivate.Cancel();
}

void TakableObstacle::Activate() {
  // Dropped at 0 s with a delay of 1 and activated again at 0.4 s, the object would otherwise be
  // marked free at 1 s while held.
  _deactivate.Cancel();
  _isTaking = true;
}

void TakableObstacle::Deactivate() {
  auto& delays = DelayManager::Instance();
  _deactivate.Cancel();
  // The object may be destroyed before the delay ends, so the callback looks it up again.
  eng::Ref<TakableObstacle> self(this);
  _deactivate = delays.ExecuteInTime(_delayToDeactivate, [self] {
    if (auto* obstacle = self.Get()) {
      obstacle->_isTaking = false;
      obstacle->_deactivate = {};
    }
  });
}

void TakableObstacle::ApplyNewTakePoint(eng::Node& newTakeTransform) {
  GetNode().SetPosition(newTakeTransform.Position());
  MoveControllerBase::SetForward(GetNode(), newTakeTransform.Forward());
}

}  // namespace game
