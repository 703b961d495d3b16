#pragma once
// CustomEnemyVision: a guard's drawn cone. It is as wide and as long as the guard's own
// CharacterVision, which does the seeing, and while it is active it wears the targeting look
// exactly while that vision holds a target. Lives on its own node under the guard (the node
// is laid on the ground every frame); the guard's CustomEnemyVisionController switches it off
// when the guard is disposed.
#include "engine/content/Fields.h"
#include "engine/scene/Subscription.h"
#include "game/hazards/VisionBase.h"

namespace game {

class CharacterVision;

class CustomEnemyVision : public VisionBase {
 public:
  float FovAngle() const override;
  float DistanceToAttack() const override;

  CharacterVision* GetCharacterVision() const { return _characterVision.Get(); }
  void SetCharacterVision(CharacterVision* vision);

  void OnEnabled() override;
  void OnDisabled() override;
  void Describe(eng::Fields& f) override;

 private:
  void Subscribe();

  eng::Ref<CharacterVision> _characterVision;  // the guard's seeing
  eng::Subscription _targetingSubscription;     // held while the cone is active
};

}  // namespace game
