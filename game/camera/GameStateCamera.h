#pragma once
// GameStateCamera: the camera part of showing and hiding a game-state entity. Showing
// switches the level's camera to the entity's setting (unless it is already in use) and makes
// the entity's camera point the target, remembering the target it replaces; hiding gives
// that target back.
//
// Install<T>() sets GameStateEntity<T>'s camera hook; each entity type is one service, so
// one remembered target per type suffices. `source` answers the camera controller to use;
// by default the scene container's (the current level's; none between levels, and then
// nothing happens).
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/camera/CameraController.h"
#include "game/core/GameStateEntity.h"

namespace game {

class GameStateCamera {
 public:
  using ControllerSource = std::function<CameraController*()>;

  // The scene container's camera controller, if there is a container and a level.
  static CameraController* ContainerCameraController();

  template <class T>
  static void Install(ControllerSource source = &ContainerCameraController) {
    auto previousTarget = std::make_shared<eng::Ref<eng::Node>>();
    GameStateEntity<T>::CameraHook = [source = std::move(source), previousTarget](
                                         const std::string& cameraType, eng::Node* cameraPoint, bool showing) {
      CameraController* controller = source ? source() : nullptr;
      if (controller) Apply(*controller, cameraType, cameraPoint, showing, *previousTarget);
    };
  }

  template <class T>
  static void Uninstall() {
    GameStateEntity<T>::CameraHook = {};
  }

  static void Apply(CameraController& controller, const std::string& cameraType, eng::Node* cameraPoint, bool showing,
                    eng::Ref<eng::Node>& previousTarget);
};

}  // namespace game
