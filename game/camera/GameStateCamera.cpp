/*
 * Applies an entity's camera to the controller or gives the old target back, with the replaced
 * target kept in the caller's reference between the two calls.
 */
#include "game/camera/GameStateCamera.h"

#include "game/core/GameContainer.h"

namespace game {

CameraController* GameStateCamera::ContainerCameraController() {
  GameContainer* container = GameContainer::TryGetInstance();
  return container ? container->GetCameraController() : nullptr;
}

void GameStateCamera::Apply(CameraController& controller, const std::string& cameraType, eng::Node* cameraPoint,
                            bool showing, eng::Ref<eng::Node>& previousTarget) {
  if (showing) {
    const CameraInfo* current = controller.CurrentCameraInfo();
    // Skipped when the setting is already current, so showing does not start its switch again.
    if (!cameraType.empty() && (!current || current->Type != cameraType)) controller.SetNewCameraInfo(cameraType);
    if (cameraPoint) {
      previousTarget = controller.CurrentTarget();
      controller.SetCurrentTarget(cameraPoint);
    }
  } else if (cameraPoint) {
    // Hiding restores the target only; the setting stays as it is.
    controller.SetCurrentTarget(previousTarget.Get());
  }
}

}  // namespace game
