#pragma once
// A view that scrolls its content by dragging: the content rectangle (usually taller than
// the view, filled by a layout group) moves with the finger along the enabled axes, keeps
// the speed it had when the finger lifts and slows down (inertia), and never leaves the
// view: its top stays at the view's top or above, its bottom at the view's bottom or below
// (a content shorter than the view rests at the top; the same on x with the left edge).
// A drag over the content's buttons scrolls and takes the release's click away from them.
// Put a ClipMask on the view so content outside it is neither drawn nor pressed, and a
// raycast target (an image) on it so a press between buttons reaches the view.
// Content: "_content": path of the moving child, "_viewport": the clipping rectangle
// (empty: this node), "_horizontal": false, "_vertical": true, "_inertia": true,
// "_decelerationRate": 0.135 (share of the speed kept after one second).
#include <glm/vec2.hpp>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class RectTransform;

class ScrollView : public Component, public PointerDownReceiver, public DragReceiver {
 public:
  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* content) { _content = content; }
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }
  void SetAxes(bool horizontal, bool vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
  }
  void SetInertia(bool inertia) { _inertia = inertia; }
  void SetDecelerationRate(float rate) { _decelerationRate = rate; }

  // Canvas units per second; zero at rest.
  glm::vec2 Velocity() const { return _velocity; }
  bool IsDragging() const { return _dragging; }
  // How far the content is scrolled from its start (0) towards its end (1) on y (from the
  // top) and x (from the left); 0 when it fits.
  glm::vec2 NormalizedPosition() const;
  // Scrolls to that share (0 the start, 1 the end) of the way on each enabled axis.
  void SetNormalizedPosition(glm::vec2 position);
  // Moves the content by a canvas delta and keeps it inside the bounds (a drag does this).
  void ScrollBy(glm::vec2 canvasDelta);

  void OnPointerDown(const PointerEvent& e) override;
  void OnDragBegin(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnDragEnd(const PointerEvent& e) override;
  bool DragCancelsClick() const override { return true; }
  void OnFrame() override;
  void Describe(Fields& f) override;

 private:
  // The move that brings the content back inside the bounds (zero when it is inside), and
  // the room it has to move from the start, per axis.
  glm::vec2 Correction() const;
  glm::vec2 Room() const;
  float PixelsPerUnit() const;

  Ref<RectTransform> _content;
  Ref<RectTransform> _viewport;  // empty: the rectangle of this node
  bool _horizontal = false;
  bool _vertical = true;
  bool _inertia = true;
  float _decelerationRate = 0.135f;
  glm::vec2 _velocity{0.0f};
  bool _dragging = false;
  double _lastDragTime = 0.0;
};

}  // namespace eng
