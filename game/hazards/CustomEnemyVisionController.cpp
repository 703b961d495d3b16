/*
 * Passes a vision's targeting event on to the alert mark and shows or hides the cone's node.
 * Initialize has to run before the vision's own Initialize, and Dispose after the vision's,
 * because the mark hears the closing "false" only while the subscription lives.
 */
#include "game/hazards/CustomEnemyVisionController.h"
#include "engine/content/TypeRegistry.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/hazards/CharacterVision.h"
#include "game/hazards/CustomEnemyVision.h"

namespace game {

ENG_COMPONENT(CustomEnemyVisionController);

void CustomEnemyVisionController::Describe(eng::Fields& f) {
  f("_customEnemyVision", _customEnemyVision);
  f("_characterVision", _characterVision);
  f("_alertObject", _alertObject);
}

void CustomEnemyVisionController::SetLinks(CustomEnemyVision* cone, CharacterVision* vision, eng::Node* alertObject) {
  _customEnemyVision = cone;
  _characterVision = vision;
  _alertObject = alertObject;
}

void CustomEnemyVisionController::Initialize() {
  CharacterVision* vision = _characterVision.Get();
  if (!vision) {
    eng::Log::Error("CustomEnemyVisionController on '" + GetNode().Path() + "': _characterVision is not set");
    return;
  }
  // A guard set up again after a dispose shows its cone again.
  if (CustomEnemyVision* cone = _customEnemyVision.Get()) cone->GetNode().SetActive(true);
  // The handler keeps its own Ref to the mark, not this controller, and does nothing once the mark
  // is gone.
  eng::Ref<eng::Node> alert = _alertObject;
  _targetingSubscription = vision->OnSwitchTargeting.Add([alert](bool isTargeting) {
    if (eng::Node* mark = alert.Get()) mark->SetActive(isTargeting);
  });
}

void CustomEnemyVisionController::Dispose() {
  // From here on the mark keeps the state it was last given.
  _targetingSubscription.Reset();
  if (CustomEnemyVision* cone = _customEnemyVision.Get()) cone->GetNode().SetActive(false);
}

}  // namespace game
