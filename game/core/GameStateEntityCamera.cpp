/*
 * The short overloads find the current level's controller and pass it to the full ones, which do
 * the work. Show and Hide form a pair around `prevCameraPoint`, which the caller keeps between
 * them: Show writes it and Hide reads it, so both need the same camera point.
 */
#include "game/core/GameStateEntityCamera.h"

#include "game/camera/CameraController.h"
#include "game/core/GameContainer.h"

namespace game {

CameraController* GameStateEntityCamera::ContainerCameraController() {
  GameContainer* container = GameContainer::TryGetInstance();
  return container ? container->GetCameraController() : nullptr;
}

void GameStateEntityCamera::Show(const std::string& cameraType, eng::Node* cameraPoint,
                                 eng::Ref<eng::Node>& prevCameraPoint) {
  if (CameraController* controller = ContainerCameraController()) Show(*controller, cameraType, cameraPoint, prevCameraPoint);
}

void GameStateEntityCamera::Hide(eng::Node* cameraPoint, const eng::Ref<eng::Node>& prevCameraPoint) {
  if (CameraController* controller = ContainerCameraController()) Hide(*controller, cameraPoint, prevCameraPoint);
}

void GameStateEntityCamera::Show(CameraController& controller, const std::string& cameraType, eng::Node* cameraPoint,
                                 eng::Ref<eng::Node>& prevCameraPoint) {
  const CameraInfo* current = controller.CurrentCameraInfo();
  // With no current setting there is nothing to compare, so the named one is applied.
  if (!cameraType.empty() && (!current || current->Type != cameraType)) controller.SetNewCameraInfo(cameraType);
  if (cameraPoint) {
    // Read before the target is replaced; the other way round, the entity's own point would be
    // saved and Hide would restore nothing.
    prevCameraPoint = controller.CurrentTarget();
    controller.SetCurrentTarget(cameraPoint);
  }
}

void GameStateEntityCamera::Hide(CameraController& controller, eng::Node* cameraPoint,
                                 const eng::Ref<eng::Node>& prevCameraPoint) {
  // Tests the same condition as Show, because without a camera point no earlier target was saved.
  // The camera setting chosen by Show stays in force.
  if (cameraPoint) controller.SetCurrentTarget(prevCameraPoint.Get());
}

}  // namespace game
