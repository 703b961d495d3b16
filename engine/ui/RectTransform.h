#pragma once
// The rectangle of an interface node, laid out inside its parent's rectangle: anchors (a
// fraction of the parent rectangle, min and max), a pivot (a fraction of its own rectangle),
// the anchored position (pivot offset from the anchor reference point) and the size delta
// (size minus the anchored span). Values are in canvas units. The node's local scale (x, y)
// scales the rectangle about its pivot, so scale tweens on the node work on interface
// elements; node rotation is not applied to interface rectangles.
//
// The parent is the nearest ancestor's RectTransform, or the root canvas when the parent
// node holds the root Canvas. A RectTransform on a root canvas node itself covers the whole
// canvas. Used by every interface component; knows nothing of drawing or input.
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Canvas;

// Maps a point in a rectangle's local space (origin at its pivot) to canvas space.
struct CanvasFrame {
  glm::vec2 origin{0.0f};
  glm::vec2 scale{1.0f};
  glm::vec2 Map(glm::vec2 local) const { return origin + scale * local; }
};

class RectTransform : public Component {
 public:
  const glm::vec2& AnchorMin() const { return _anchorMin; }
  const glm::vec2& AnchorMax() const { return _anchorMax; }
  const glm::vec2& Pivot() const { return _pivot; }
  const glm::vec2& AnchoredPosition() const { return _anchoredPosition; }
  const glm::vec2& SizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  // Fills the parent: anchors 0..1, size delta 0, anchored position 0.
  void Stretch();
  // Sets the size along one axis (0 x, 1 y) whatever the anchors, like a layout does.
  void SetSizeAlongAxis(int axis, float size);

  void Describe(Fields& f) override;

  // Size in canvas units before the node's scale.
  glm::vec2 Size() const;
  // Own rectangle in local space: origin at the pivot, before scale.
  UiRect LocalRect() const;
  // Local space to canvas space, including the scale of this node and its ancestors.
  CanvasFrame Frame() const;
  // The rectangle in canvas space (axis aligned; scaled about the pivot).
  UiRect CanvasRect() const;
  // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec2, 4> WorldCorners() const;

  // The root canvas this rectangle belongs to (nullptr outside any canvas).
  Canvas* RootCanvas() const;

  // Raised when this rectangle's own values change its size (a layout or a setter); changes
  // that come from a parent resizing are not reported.
  Event<> OnDimensionsChanged;

 private:
  struct ParentSpace {
    UiRect rect;  // the parent's local rectangle
    CanvasFrame frame;
  };
  ParentSpace Parent() const;
  void Changed(glm::vec2 oldSize);

  glm::vec2 _anchorMin{0.5f};
  glm::vec2 _anchorMax{0.5f};
  glm::vec2 _pivot{0.5f};
  glm::vec2 _anchoredPosition{0.0f};
  glm::vec2 _sizeDelta{100.0f, 100.0f};  // canvas units
};

}  // namespace eng
