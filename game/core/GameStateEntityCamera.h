#pragma once
// The camera part of showing and hiding a game-state entity. Showing switches the level's
// camera to the entity's setting (unless that setting is already in use; no callbacks, not
// forced) and, when the entity has a camera point, makes it the target and remembers the
// target it replaces; hiding gives that target back. The camera controller is the scene
// container's (the current level's); between levels there is none and nothing happens.
#include <string>

#include "engine/scene/Ref.h"

namespace eng {
class Node;
}

namespace game {

class CameraController;

class GameStateEntityCamera {
 public:
  static void Show(const std::string& cameraType, eng::Node* cameraPoint, eng::Ref<eng::Node>& prevCameraPoint);
  static void Hide(eng::Node* cameraPoint, const eng::Ref<eng::Node>& prevCameraPoint);

  // The same on a given controller.
  static void Show(CameraController& controller, const std::string& cameraType, eng::Node* cameraPoint,
                   eng::Ref<eng::Node>& prevCameraPoint);
  static void Hide(CameraController& controller, eng::Node* cameraPoint, const eng::Ref<eng::Node>& prevCameraPoint);

 private:
  static CameraController* ContainerCameraController();
};

}  // namespace game
