/*
 * Draws its cone from a CharacterVision's figures and recolours it on that vision's targeting
 * event. The subscription follows the component's active state: OnEnabled takes it and OnDisabled
 * drops it.
 */
#include "game/hazards/CustomEnemyVision.h"
#include "engine/content/TypeRegistry.h"

#include "game/hazards/CharacterVision.h"

namespace game {

ENG_COMPONENT(CustomEnemyVision);

void CustomEnemyVision::Describe(eng::Fields& f) {
  VisionBase::Describe(f);
  f("_characterVision", _characterVision);
}

float CustomEnemyVision::FovAngle() const {
  CharacterVision* vision = _characterVision.Get();
  // Without a linked vision the angle is 0, and so is the distance below.
  return vision ? vision->FovAngle() : 0.0f;
}

float CustomEnemyVision::DistanceToAttack() const {
  CharacterVision* vision = _characterVision.Get();
  return vision ? vision->DistanceToAttack() : 0.0f;
}

void CustomEnemyVision::SetCharacterVision(CharacterVision* vision) {
  _characterVision = vision;
  // An inactive cone only stores the link; OnEnabled subscribes later.
  if (IsActiveAndEnabled()) Subscribe();
}

void CustomEnemyVision::Subscribe() {
  // Dropped first, so the former vision stops recolouring the cone even when the new link is null.
  _targetingSubscription.Reset();
  if (CharacterVision* vision = _characterVision.Get())
    _targetingSubscription = vision->OnSwitchTargeting.Add([this](bool isTargeting) { SetColorVision(isTargeting); });
}

void CustomEnemyVision::OnEnabled() { Subscribe(); }

void CustomEnemyVision::OnDisabled() { _targetingSubscription.Reset(); }

}  // namespace game
