/*
 * Works out an interface node's rectangle on demand; no result is stored, so each query walks up
 * the ancestors again and sees their current values. Size resolves the anchors against the
 * parent's size, LocalRect spreads that size around the pivot, and Frame composes position and
 * scale down from the root canvas. CanvasRect and WorldCorners combine these. Setters that can
 * alter the size must read the old size before writing, because Changed compares it with the new
 * one to decide whether to raise the event.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFieldsInternal.h"

namespace eng {

namespace {

// The root canvas on this very node, if it has one.
Canvas* RootCanvasOn(const Node& node) {
  Canvas* canvas = node.GetComponent<Canvas>();
  return canvas && canvas->IsRoot() ? canvas : nullptr;
}

}  // namespace

void RectTransform::SetAnchorMin(glm::vec2 v) {
  glm::vec2 old = Size();
  _anchorMin = v;
  Changed(old);
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  glm::vec2 old = Size();
  _anchorMax = v;
  Changed(old);
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  glm::vec2 old = Size();
  _anchorMin = min;
  _anchorMax = max;
  Changed(old);
}
// Neither the pivot nor the anchored position enters Size, so these two setters raise no event.
void RectTransform::SetPivot(glm::vec2 v) { _pivot = v; }
void RectTransform::SetAnchoredPosition(glm::vec2 v) { _anchoredPosition = v; }
void RectTransform::SetSizeDelta(glm::vec2 v) {
  glm::vec2 old = Size();
  _sizeDelta = v;
  Changed(old);
}
void RectTransform::Stretch() {
  glm::vec2 old = Size();
  _anchorMin = glm::vec2(0.0f);
  _anchorMax = glm::vec2(1.0f);
  _sizeDelta = glm::vec2(0.0f);
  _anchoredPosition = glm::vec2(0.0f);
  Changed(old);
}

// Inverts the formula in Size. With anchors 0.25 and 0.75 in a parent 400 wide, a request for 300
// stores 300 - 400 * 0.5 = 100, and Size then yields 200 + 100 = 300.
void RectTransform::SetSizeAlongAxis(int axis, float size) {
  glm::vec2 old = Size();
  float parentSize = Parent().rect.Size()[axis];
  _sizeDelta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
  Changed(old);
}

// Moving anchors from 0..0.5 to 0.5..1 keeps the span, so it raises nothing.
void RectTransform::Changed(glm::vec2 oldSize) {
  if (Size() != oldSize) OnDimensionsChanged.Raise();
}

RectTransform::ParentSpace RectTransform::Parent() const {
  Node* parent = GetNode().Parent();
  if (!parent) return {};
  // Children of a root canvas start from an identity frame with the origin at the canvas corner,
  // whether or not that node has a RectTransform.
  if (Canvas* canvas = RootCanvasOn(*parent)) return {UiRect{{0.0f, 0.0f}, canvas->Size()}, {}};
  if (auto* rect = parent->GetComponent<RectTransform>()) return {rect->LocalRect(), rect->Frame()};
  // A node without a rectangle between two interface nodes: look through it.
  for (Node* n = parent->Parent(); n; n = n->Parent()) {
    if (Canvas* canvas = RootCanvasOn(*n)) return {UiRect{{0.0f, 0.0f}, canvas->Size()}, {}};
    if (auto* rect = n->GetComponent<RectTransform>()) return {rect->LocalRect(), rect->Frame()};
  }
  return {};
}

glm::vec2 RectTransform::Size() const {
  if (Canvas* canvas = RootCanvasOn(GetNode())) return canvas->Size();
  glm::vec2 parentSize = Parent().rect.Size();
  return parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
}

UiRect RectTransform::LocalRect() const {
  glm::vec2 size = Size();
  return {-_pivot * size, (glm::vec2(1.0f) - _pivot) * size};
}

CanvasFrame RectTransform::Frame() const {
  if (Canvas* canvas = RootCanvasOn(GetNode())) return {_pivot * canvas->Size(), glm::vec2(1.0f)};
  ParentSpace parent = Parent();
  glm::vec2 parentSize = parent.rect.Size();
  // The pivot also picks the point between the anchors. For a parent from -200 to 200, anchors 0
  // and 1 with pivot 0.5 give -200 + 400 * 0.5 = 0.
  glm::vec2 anchorRef = parent.rect.min + parentSize * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
  glm::vec2 pivotInParent = anchorRef + _anchoredPosition;
  glm::vec3 s = GetNode().LocalScale();
  // The node's own scale goes into the frame's scale but not its origin, which keeps the pivot
  // fixed while the rectangle scales.
  return {parent.frame.Map(pivotInParent), parent.frame.scale * glm::vec2(s.x, s.y)};
}

UiRect RectTransform::CanvasRect() const {
  CanvasFrame frame = Frame();
  UiRect local = LocalRect();
  glm::vec2 a = frame.Map(local.min), b = frame.Map(local.max);
  // A negative scale swaps the mapped corners, so min and max are sorted again.
  return {glm::min(a, b), glm::max(a, b)};
}

std::array<glm::vec2, 4> RectTransform::WorldCorners() const {
  UiRect r = CanvasRect();
  return {glm::vec2(r.min.x, r.min.y), glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.max.y),
          glm::vec2(r.max.x, r.min.y)};
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  // The walk goes on past the first canvas found, so the topmost one wins over nested ones.
  for (const Node* n = &GetNode(); n; n = n->Parent())
    if (auto* canvas = n->GetComponent<Canvas>()) found = canvas;
  return found;
}

ENG_COMPONENT(RectTransform);

void RectTransform::Describe(Fields& f) {
  f("_anchorMin", _anchorMin);
  f("_anchorMax", _anchorMax);
  f("_pivot", _pivot);
  f("_anchoredPosition", _anchoredPosition);
  f("_sizeDelta", _sizeDelta);
}

}  // namespace eng
