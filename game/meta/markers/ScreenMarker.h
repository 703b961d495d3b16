#pragma once
// On-screen markers for world objects: a marker follows its target's projected screen
// position; a target off the screen (or on its border) keeps its marker pinned inside the
// border with an arrow pointing towards it; a target behind the camera is pinned at
// mid-height on the side opposite its projection. PlaceMarker is the arithmetic, the
// component moves an interface element with it every frame (the element anchored at the
// bottom-left of a parent that covers the screen, so its anchored position is a canvas point).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/ObjectsSwitcher.h"

namespace eng {
class Camera;
class Node;
class RectTransform;
}  // namespace eng

namespace game {

struct MarkerPlacement {
  glm::vec2 screen{0.0f};  // where the marker goes, pixels from the bottom-left
  bool offscreen = false;
  float arrowDegrees = 0.0f;  // towards the target, 0 to 360, counter-clockwise from +x
};

// `projected`: the target's screen point (x, y in pixels, z its depth; negative behind).
MarkerPlacement PlaceMarker(glm::vec3 projected, glm::vec2 screenSize, float borderSize, bool canBeOffscreen);

class ScreenMarker : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  void OnFrame() override;
  // Follows `target`, seen by `camera`; the marker jumps there at once.
  void Initialize(eng::Node* target, eng::Camera* camera);
  bool IsOffscreen() const { return _isOffscreen; }

  eng::Ref<eng::RectTransform> _targetPoint;  // the interface element moved
  eng::Ref<eng::RectTransform> _arrowPoint;   // turned towards an off-screen target; optional
  float _positionLerpFactor = 0.3f;           // share of the way covered each frame
  bool _canBeOffscreen = true;
  float _borderSize = 60.0f;  // pixels
  // Interface rectangles do not turn, so the arrow is also moved this far from the marker's
  // centre towards the target (canvas units); 0 leaves it where it is.
  float _arrowRadius = 0.0f;
  ObjectsSwitcher _offscreenSwicher;

 private:
  void SetPosition(float factor);
  void SetOffscreen(bool offscreen);
  eng::Ref<eng::Node> _target;
  eng::Ref<eng::Camera> _camera;
  bool _isOffscreen = false;
  bool _offscreenKnown = false;
};

}  // namespace game
