#pragma once
// ObstacleBase: the root of a moving obstacle (a saw blade on a track, a gun on a rail): at
// its first frame it starts the mover that carries the obstacle's zones and the patrol that
// hands the mover its route. At a checkpoint it hands back a step that puts the moving body
// where it stood, stopped, and sends it on to the waypoint it was heading for.
// Must not know: what the obstacle's zones do.
#include <functional>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/levels/LevelObjectCheckpoint.h"

namespace game {

class CustomPatrolBase;
class MoveControllerBase;

class ObstacleBase : public eng::Component, public ILevelObjectCheckpoint {
 public:
  void OnFirstFrame() override;
  void SetMoveController(MoveControllerBase* mover);
  void SetCustomPatrol(CustomPatrolBase* patrol);
  MoveControllerBase* MoveController() const { return _moveController.Get(); }
  CustomPatrolBase* CustomPatrol() const { return _customPatrolBase.Get(); }

  std::function<void()> SaveCheckpointState() override;
  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<MoveControllerBase> _moveController;
  eng::Ref<CustomPatrolBase> _customPatrolBase;  // optional: without one the mover stands
};

}  // namespace game
