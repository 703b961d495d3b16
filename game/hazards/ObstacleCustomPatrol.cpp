/*
 * Adds the content field for the facing body to the patrol's own fields.
 */
#include "game/hazards/ObstacleCustomPatrol.h"
#include "engine/content/TypeRegistry.h"

namespace game {

ENG_COMPONENT(ObstacleCustomPatrol);

void ObstacleCustomPatrol::Describe(eng::Fields& f) {
  CustomPatrolBase::Describe(f);
  f("_rootTransform", _rootTransform);
}

}  // namespace game
