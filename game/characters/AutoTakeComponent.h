#pragma once
// A hand: holds one takable object at its take point through a fixed physics joint from the
// hand's body to the object's body. Sits on a bone node that has a rigid body (a joint needs
// a body on its own node). Owned by the character's node tree; the collision controller
// picks the hand and asks it to take or let go.
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class FixedJoint;
class Node;
}  // namespace eng

namespace game {

class TakableObstacle;

class AutoTakeComponent : public eng::Component {
 public:
  // Refused when the hand already holds something, the object is empty or cannot be taken.
  bool TryTake(TakableObstacle* obstacle);
  // False with an empty result when the hand holds nothing.
  bool TryThrowObstacle(TakableObstacle*& obstacle);

  bool IsTaking() const { return _isTaking; }
  TakableObstacle* Held() const { return _takableObstacle.Get(); }
  eng::Node* TakePoint() const { return _takePoint.Get(); }
  const eng::Ref<eng::Template>& DefaultTakableObstacle() const { return _defaultTakableObstacle; }
  // A template of an object the hand holds from the start; empty: none.
  void SetDefaultTakableObstacle(eng::Template* templ);
  eng::FixedJoint* Joint() const { return _fixedJoint.Get(); }

  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<eng::Node> _takePoint;
  eng::Ref<eng::Template> _defaultTakableObstacle;
  eng::Ref<eng::FixedJoint> _fixedJoint;
  bool _isTaking = false;
  eng::Ref<TakableObstacle> _takableObstacle;
  eng::Ref<eng::Node> _defaultObstacleParent;
};

}  // namespace game
