/*
 * Looks up the visual's rectangle on its own node and tests points against it; a node without one
 * simply fails the hit test.
 */
#include "engine/ui/UiVisual.h"

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldsInternal.h"

namespace eng {

RectTransform* UiVisual::Rect() const {
  auto* rect = GetNode().GetComponent<RectTransform>();
  if (!rect && !_warnedNoRect) {
    _warnedNoRect = true;
    Log::Warning("UiVisual: '" + GetNode().Path() + "' has no RectTransform; it is not drawn");
  }
  return rect;
}

bool UiVisual::HitTest(glm::vec2 canvasPoint) const {
  RectTransform* rect = Rect();
  return rect && rect->CanvasRect().Contains(canvasPoint);
}

// The tint is left out, since buttons and toggles set it at run time.
void UiVisual::Describe(Fields& f) {
  f("_color", _color);
  f("_raycastTarget", _raycastTarget);
}

}  // namespace eng
