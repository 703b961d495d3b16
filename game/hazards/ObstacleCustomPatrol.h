#pragma once
// ObstacleCustomPatrol: the patrol of a moving obstacle (a sliding blade, a rolling turret);
// the body whose facing counts is set in content. Started and stopped by the obstacle.
#include "engine/content/Fields.h"
#include "game/hazards/CustomPatrolBase.h"

namespace game {

class ObstacleCustomPatrol : public CustomPatrolBase {
 public:
  eng::Node* RootTransform() const override { return _rootTransform.Get(); }
  void SetRootTransform(eng::Node* root) { _rootTransform = root; }

  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<eng::Node> _rootTransform;  // the moving body
};

}  // namespace game
