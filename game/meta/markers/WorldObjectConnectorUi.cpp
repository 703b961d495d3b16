/*
 * Places interface markers over world objects and moves them every frame. SetPosition takes the
 * target's world position from the derived class, projects it through the game camera, lets
 * PlaceMarker choose a screen point and arrow angle, then turns the pixels into a canvas point.
 * Begin and OnFrame both go through SetPosition and differ only in the share of the way covered.
 * Begin has to run after the target is set, because its jump reads the target's position at once.
 */
#include "game/meta/markers/WorldObjectConnectorUi.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/core/GameContainer.h"

namespace game {

MarkerPlacement PlaceMarker(glm::vec3 s, glm::vec2 size, float border, bool canBeOffscreen) {
  // With the usual positive border, x = 0 or x = width lies in the border zone, so a target behind
  // is pinned with its arrow pointing straight left (180) or right (0). Depth becomes 0.
  if (s.z < 0.0f) s = glm::vec3(s.x > 0.0f ? 0.0f : size.x, size.y * 0.5f, 0.0f);
  MarkerPlacement p;
  p.depth = s.z;
  p.offscreen = canBeOffscreen && (s.x <= border || s.x >= size.x - border || s.y <= border || s.y >= size.y - border);
  if (!p.offscreen) {
    p.screen = glm::vec2(s);
    return p;
  }
  // std::clamp needs the border to be at most half of either screen side, or its lower bound would
  // exceed the upper.
  const glm::vec2 clamped(std::clamp(s.x, border, size.x - border), std::clamp(s.y, border, size.y - border));
  p.screen = clamped;
  const glm::vec2 toward = glm::vec2(s) - clamped;
  // On a 1920x1080 screen with border 60, a target at (960, -100) is clamped to (960, 60); toward
  // is (0, -160), atan2 gives -90, and the arrow gets 270.
  float degrees = glm::degrees(std::atan2(toward.y, toward.x));
  if (degrees < 0.0f) degrees += 360.0f;
  if (degrees >= 360.0f) degrees -= 360.0f;  // a tiny negative angle rounds up to 360
  p.arrowDegrees = degrees;
  return p;
}

void WorldObjectConnectorUiElement::Describe(eng::Fields& f) {
  f("_targetPoint", _targetPoint);
  f("_positionLerpFactor", _positionLerpFactor);
  f("_canBeOffscreen", _canBeOffscreen);
  f("_borderSize", _borderSize);
  f("_arrowPoint", _arrowPoint);
  f("_arrowRadius", _arrowRadius);
  f("_offscreenSwicher", _offscreenSwicher);
  f("_distanceToHideTarget", _distanceToHideTarget);
  f("_activitySwitcher", _activitySwitcher);
}

void WorldObjectConnectorUiElement::Begin() {
  if (_canBeOffscreen) {
    // From a known state, whatever the content left on.
    SetOffscreen(true);
    SetOffscreen(false);
  }
  TakeCameras();
  SetPosition(1.0f);
}

void WorldObjectConnectorUiElement::OnFrame() { SetPosition(_positionLerpFactor); }

void WorldObjectConnectorUiElement::TakeCameras() {
  _currentCamera = GameContainer::Instance().MainCamera();
  if (!_currentCamera) _currentCamera = eng::Camera::Main(GetScene());
  if (eng::RectTransform* point = _targetPoint.Get()) _uiCamera = point->RootCanvas();
}

void WorldObjectConnectorUiElement::SetOffscreen(bool offscreen) {
  // The first call passes whatever the state, since nothing has been switched yet; later calls act
  // only on a change.
  if (_offscreenKnown && offscreen == _isOffscreen) return;
  _offscreenKnown = true;
  _isOffscreen = offscreen;
  _offscreenSwicher.SwitchActivity(offscreen, true);
  if (!offscreen)
    if (eng::RectTransform* arrow = _arrowPoint.Get()) arrow->GetNode().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void WorldObjectConnectorUiElement::SetPosition(float factor) {
  const std::optional<glm::vec3> world = TargetWorldPosition();
  if (!world) {
    _activitySwitcher.SwitchActivity(false);  // its target is gone: nothing to point at
    return;
  }
  // The level's camera can come after the marker (a level built behind the transition).
  if (!_currentCamera || !_uiCamera) TakeCameras();
  eng::Camera* camera = _currentCamera.Get();
  eng::Canvas* canvas = _uiCamera.Get();
  eng::RectTransform* point = _targetPoint.Get();
  // Nothing moves until all three exist; the next frame tries again.
  if (!camera || !canvas || !point) return;
  const glm::vec2 size = eng::UiScreen::Size();
  const MarkerPlacement place = PlaceMarker(camera->WorldToScreenPoint(*world), size, _borderSize, _canBeOffscreen);
  if (_canBeOffscreen) SetOffscreen(place.offscreen);
  // The arrow's rotation is kept apart from the rectangle (interface rectangles do not turn):
  // a rotating arrow sprite reads it from its node.
  if (place.offscreen)
    if (eng::RectTransform* arrow = _arrowPoint.Get()) {
      arrow->GetNode().SetLocalEulerAngles({0.0f, 0.0f, place.arrowDegrees});
      if (_arrowRadius > 0.0f) {
        const float radians = glm::radians(place.arrowDegrees);
        arrow->SetAnchoredPosition(_arrowRadius * glm::vec2(std::cos(radians), std::sin(radians)));
      }
    }
  // With a hide distance of 5, a target at depth 3 hides its marker on the screen but keeps it
  // while pinned at the border.
  _activitySwitcher.SwitchActivity(place.depth > _distanceToHideTarget || place.offscreen);
  const glm::vec2 wanted = canvas->ScreenToCanvas(place.screen);
  const glm::vec2 now = point->AnchoredPosition();
  // At 0.3 a marker 100 units away moves 30, then 21 of the remaining 70; a factor of 1 lands on
  // the point.
  point->SetAnchoredPosition(now + (wanted - now) * std::clamp(factor, 0.0f, 1.0f));
}

ENG_COMPONENT(WorldObjectConnectorTransformTarget);
ENG_COMPONENT(TransformWorldObjectConnector);
ENG_COMPONENT(TransformWorldObjectConnectorUiElement);
ENG_COMPONENT(TransformWorldObjectConnectorUiController);

}  // namespace game
