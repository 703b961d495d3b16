#pragma once
// ObstacleBase: the root of a moving obstacle (a sliding blade, a swinging glove): at its
// first frame it starts the mover that carries the obstacle's zones. A patrol route for the
// mover is for the patrol module to start once it exists.
// Must not know: what the obstacle's zones do.
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class MoveControllerBase;

class ObstacleBase : public eng::Component {
 public:
  void OnFirstFrame() override;
  void SetMoveController(MoveControllerBase* mover);

  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<MoveControllerBase> _moveController;
};

}  // namespace game
