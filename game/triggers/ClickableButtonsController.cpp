/*
 * Turns pointer presses into ButtonDown and ButtonUp calls on buttons in the 3D scene. Each frame
 * a press casts a ray from the main camera and remembers the button it hit, and a release lets go
 * of everything remembered, wherever the pointer is by then. Tracking runs only between Initialize
 * and Dispose.
 */
#include "game/triggers/ClickableButtonsController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/triggers/ClickableGameButton.h"

namespace game {

ENG_COMPONENT(ClickableButtonsController);

void ClickableButtonsController::Describe(eng::Fields& f) {
  f("_rayDistance", _rayDistance);
  f("_clickableLayers", _clickableLayers);
}

void ClickableButtonsController::Initialize() { _canTrackClick = true; }

void ClickableButtonsController::Dispose() {
  _canTrackClick = false;
  // A button still held at this point gets its ButtonUp, since OnFrame no longer reacts to the
  // pointer.
  ReleaseAll();
}

void ClickableButtonsController::OnFrame() {
  if (!_canTrackClick) return;
  eng::Input& input = eng::Input::Of(GetScene());
  // Press is handled before release, so a tap that starts and ends within one frame still gives
  // the button both calls.
  if (input.PointerDown()) TryPress();
  if (input.PointerUp()) ReleaseAll();
}

void ClickableButtonsController::TryPress() {
  eng::Camera* camera = eng::Camera::Main(GetScene());
  auto* physics = GetScene().FindSystem<eng::PhysicsWorld>();
  if (!camera || !physics) return;
  eng::Camera::Ray ray = camera->ScreenPointToRay(eng::Input::Of(GetScene()).PointerPosition());
  uint32_t mask = _clickableLayers.empty() ? eng::AllLayers : eng::PhysicsLayers::Project().Mask(_clickableLayers);
  auto hit = physics->Raycast(ray.origin, ray.direction, _rayDistance, mask, true);
  if (!hit || !hit->node) return;
  // The collider that was hit may sit on a child of the button's node.
  ClickableGameButton* button = hit->node->GetComponentInParent<ClickableGameButton>();
  if (!button || !button->ShouldTrackClick()) return;
  button->ButtonDown();
  _pressedButtons.emplace_back(button);
}

void ClickableButtonsController::ReleaseAll() {
  // Taken first: a release handler may press again.
  auto pressed = std::move(_pressedButtons);
  _pressedButtons.clear();
  for (auto& button : pressed)
    if (button) button->ButtonUp();
}

}  // namespace game
