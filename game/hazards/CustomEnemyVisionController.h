#pragma once
// CustomEnemyVisionController: the guard's cone and alert mark. The mark above the guard's
// head is shown exactly while the guard's vision holds a target; disposing the controller
// hides the cone. Started by the guard before its other components, so the vision's first
// "not targeting" already hides the mark, and stopped after them.
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"

namespace eng {
class Node;
}

namespace game {

class CharacterVision;
class CustomEnemyVision;

class CustomEnemyVisionController : public eng::Component {
 public:
  virtual void Initialize();
  virtual void Dispose();

  CustomEnemyVision* GetCustomEnemyVision() const { return _customEnemyVision.Get(); }
  CharacterVision* GetCharacterVision() const { return _characterVision.Get(); }
  eng::Node* AlertObject() const { return _alertObject.Get(); }
  void SetLinks(CustomEnemyVision* cone, CharacterVision* vision, eng::Node* alertObject);

  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<CustomEnemyVision> _customEnemyVision;  // the drawn cone
  eng::Ref<CharacterVision> _characterVision;      // the guard's seeing
  eng::Ref<eng::Node> _alertObject;                // shown while the guard has a target
  eng::Subscription _targetingSubscription;
};

}  // namespace game
