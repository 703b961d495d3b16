#pragma once
// ObstacleMoveController: moves an obstacle that is not a character (moving hazards) with the
// same step rules, driving the body and transform set in its content.
#include "engine/content/Fields.h"
#include "game/characters/MoveControllerBase.h"

namespace game {

class ObstacleMoveController : public MoveControllerBase {
 public:
  eng::RigidBody* RigidBody() const override { return _rigidbody.Get(); }
  eng::Node* RootTransform() const override { return _rootTransform.Get(); }
  void SetDriven(eng::RigidBody* body, eng::Node* root) {
    _rigidbody = body;
    _rootTransform = root;
  }

  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<eng::RigidBody> _rigidbody;
  eng::Ref<eng::Node> _rootTransform;
};

}  // namespace game
