#pragma once
// Clips the node's children to the node's rectangle: what they draw outside it is cut off
// (a scissor rectangle per batch, nested masks intersect) and the pointer outside it does not
// reach them, so a button scrolled out of a list's view can be neither seen nor pressed.
// The node's own visuals are not clipped. Needs a RectTransform on the node.
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class ClipMask : public Component {
 public:
  // The clip rectangle in canvas units; empty (zero size) without a RectTransform.
  UiRect ClipRect() const;
};

}  // namespace eng
