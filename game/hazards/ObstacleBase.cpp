/*
 * Starts the obstacle's mover at the first frame by calling its Initialize; without a mover, or
 * with one already gone, nothing happens.
 */
#include "game/hazards/ObstacleBase.h"

#include "engine/content/TypeRegistry.h"
#include "game/characters/MoveControllerBase.h"

namespace game {

ENG_COMPONENT(ObstacleBase);

void ObstacleBase::Describe(eng::Fields& f) { f("_moveController", _moveController); }

void ObstacleBase::SetMoveController(MoveControllerBase* mover) { _moveController = mover; }

void ObstacleBase::OnFirstFrame() {
  if (MoveControllerBase* mover = _moveController.Get()) mover->Initialize();
}

}  // namespace game
