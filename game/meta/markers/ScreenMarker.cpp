/*
 * Keeps an interface marker over a scene target, or at the screen's border with an arrow when the
 * target is out of view. Each frame PlaceMarker turns the projected point into a place and an
 * arrow angle, SetOffscreen switches the looks when that state changes, and SetPosition moves the
 * marker part of the way there. Initialize must supply the target and camera first; without them
 * nothing moves.
 */
#include "game/meta/markers/ScreenMarker.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace game {

// The border must not exceed half of either side, or the clamp has no valid range. On a 1920x1080
// screen with border 100, a point at (960, -200) is held at (960, 100) and the arrow angle, -90,
// becomes 270.
MarkerPlacement PlaceMarker(glm::vec3 s, glm::vec2 size, float border, bool canBeOffscreen) {
  // A point behind the camera goes to a side edge at half height: the left one for x above 0, else
  // the right.
  if (s.z < 0.0f) s = glm::vec3(s.x > 0.0f ? 0.0f : size.x, size.y * 0.5f, 0.0f);
  MarkerPlacement p;
  p.offscreen = canBeOffscreen && (s.x <= border || s.x >= size.x - border || s.y <= border || s.y >= size.y - border);
  if (!p.offscreen) {
    p.screen = glm::vec2(s);
    return p;
  }
  const glm::vec2 clamped(std::clamp(s.x, border, size.x - border), std::clamp(s.y, border, size.y - border));
  p.screen = clamped;
  const glm::vec2 toward = glm::vec2(s) - clamped;
  float degrees = glm::degrees(std::atan2(toward.y, toward.x));
  if (degrees < 0.0f) degrees += 360.0f;
  p.arrowDegrees = degrees;
  return p;
}

void ScreenMarker::Describe(eng::Fields& f) {
  f("_targetPoint", _targetPoint);
  f("_arrowPoint", _arrowPoint);
  f("_positionLerpFactor", _positionLerpFactor);
  f("_canBeOffscreen", _canBeOffscreen);
  f("_borderSize", _borderSize);
  f("_arrowRadius", _arrowRadius);
  f("_offscreenSwicher", _offscreenSwicher);
}

void ScreenMarker::Initialize(eng::Node* target, eng::Camera* camera) {
  _target = target;
  _camera = camera;
  if (_canBeOffscreen) {
    // From a known state, whatever the content left on.
    SetOffscreen(true);
    SetOffscreen(false);
  }
  // Factor 1 jumps straight to the place, with no glide from the old position.
  SetPosition(1.0f);
}

// Each frame closes the same share of the gap: at 0.2, 100 units become 80, then 64.
void ScreenMarker::OnFrame() { SetPosition(_positionLerpFactor); }

void ScreenMarker::SetOffscreen(bool offscreen) {
  if (_offscreenKnown && offscreen == _isOffscreen) return;
  _offscreenKnown = true;
  _isOffscreen = offscreen;
  _offscreenSwicher.SwitchActivity(offscreen, true);
  if (!offscreen)
    if (eng::RectTransform* arrow = _arrowPoint.Get()) arrow->GetNode().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void ScreenMarker::SetPosition(float factor) {
  eng::Node* target = _target.Get();
  eng::Camera* camera = _camera.Get();
  eng::RectTransform* point = _targetPoint.Get();
  if (!target || !camera || !point) return;
  const glm::vec2 size = eng::UiScreen::Size();
  const MarkerPlacement place = PlaceMarker(camera->WorldToScreenPoint(target->Position()), size, _borderSize, _canBeOffscreen);
  SetOffscreen(place.offscreen);
  // The arrow's rotation is kept apart from the rectangle (interface rectangles do not turn):
  // a rotating arrow sprite reads it from its node.
  if (place.offscreen)
    if (eng::RectTransform* arrow = _arrowPoint.Get()) {
      arrow->GetNode().SetLocalEulerAngles({0.0f, 0.0f, place.arrowDegrees});
      if (_arrowRadius > 0.0f) {
        // Radius 50 at 270 degrees puts the arrow at (0, -50).
        const float radians = glm::radians(place.arrowDegrees);
        arrow->SetAnchoredPosition(_arrowRadius * glm::vec2(std::cos(radians), std::sin(radians)));
      }
    }
  eng::Canvas* canvas = point->RootCanvas();
  if (!canvas) return;
  const glm::vec2 wanted = canvas->ScreenToCanvas(place.screen);
  const glm::vec2 now = point->AnchoredPosition();
  point->SetAnchoredPosition(now + (wanted - now) * std::clamp(factor, 0.0f, 1.0f));
}

ENG_COMPONENT(ScreenMarker);

}  // namespace game
