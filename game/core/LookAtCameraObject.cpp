/*
 * Keeps a node facing its target, updating late in the frame and falling back to the main camera.
 */
#include "game/core/LookAtCameraObject.h"

#include <glm/geometric.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/core/GameContainer.h"

namespace game {

ENG_COMPONENT(LookAtCameraObject);

void LookAtCameraObject::TakeMainCamera() {
  GameContainer* container = GameContainer::TryGetInstance();
  if (eng::Camera* camera = container ? container->MainCamera() : nullptr) lookTarget = &camera->GetNode();
}

void LookAtCameraObject::OnFirstFrame() {
  // A target already set by content or SetLookTarget wins over the camera.
  if (!lookTarget) TakeMainCamera();
}

void LookAtCameraObject::OnLateFrame() {
  eng::Node* target = lookTarget.Get();
  if (!target) return;
  eng::Node& node = GetNode();
  glm::vec3 toTarget = target->Position() - node.Position();
  // The limit is on the squared distance, so it means 0.0001 units.
  if (glm::dot(toTarget, toTarget) < 1e-8f) return;  // on the target: no direction to face
  node.LookAt(target->Position());
}

}  // namespace game
