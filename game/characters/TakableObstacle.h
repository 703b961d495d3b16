#pragma once
// An object a character's hand can hold (weapons derive from it). While held it cannot be
// taken again; after it is dropped it stays untakable for _delayToDeactivate seconds of game
// time, so a dropped object is not picked up again at once.
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/DelayManager.h"

namespace eng {
class Node;
class RigidBody;
}  // namespace eng

namespace game {

class TakableObstacle : public eng::Component {
 public:
  bool IsDefaultObstacle = false;  // made for a hand at the character's start

  ~TakableObstacle() override;

  eng::RigidBody* Rigidbody() const { return _rigidbody.Get(); }
  bool CanTake() const { return _canTake && !_isTaking; }
  bool IsTaking() const { return _isTaking; }
  eng::Node* DefaultParent() const { return _defaultParent.Get(); }
  void SetDelayToDeactivate(float seconds) { _delayToDeactivate = seconds; }

  virtual void Activate();
  virtual void SwitchActivity(bool) {}
  virtual void Deactivate();
  // Position and forward of the object become those of the given transform.
  void ApplyNewTakePoint(eng::Node& newTakeTransform);

  void OnCreated() override;
  void OnDestroyed() override;
  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<eng::RigidBody> _rigidbody;  // its own body when the content leaves it empty
  bool _canTake = true;
  float _delayToDeactivate = 1.0f;  // seconds of game time before a dropped object can be taken
  bool _isTaking = false;
  eng::Ref<eng::Node> _defaultParent;
  DelayHandle _deactivate;
};

}  // namespace game
