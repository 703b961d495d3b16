/*
 * Looks up the node's RectTransform on every call and stores nothing, so no copy can go stale
 * here.
 */
#include "engine/ui/ClipMask.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_COMPONENT(ClipMask);

UiRect ClipMask::ClipRect() const {
  auto* rect = GetNode().GetComponent<RectTransform>();
  return rect ? rect->CanvasRect() : UiRect{};
}

}  // namespace eng
