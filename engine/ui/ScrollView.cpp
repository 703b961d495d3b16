/*
 * Drags a content rectangle inside a viewport and lets it coast on after release. Drag events, the
 * inertia step in OnFrame and SetNormalizedPosition all move the content through ScrollBy, which
 * then applies Correction, so the bounds are kept in one place. OnDrag builds _velocity and
 * OnFrame spends it, standing aside while _dragging is set. Bounds are compared in canvas space;
 * pointer deltas are divided by the canvas scale on the way in, and moves by the content's frame
 * scale on the way out.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_COMPONENT(ScrollView);

namespace {
// Slower than this (canvas units per second) the content stops.
constexpr float RestSpeed = 1.0f;
// A finger held still this long before lifting throws nothing.
constexpr double HoldBeforeRelease = 0.1;
}  // namespace

void ScrollView::Describe(Fields& f) {
  f("_content", _content);
  f("_viewport", _viewport);
  f("_horizontal", _horizontal);
  f("_vertical", _vertical);
  f("_inertia", _inertia);
  f("_decelerationRate", _decelerationRate);
  // Negated so that NaN fails too. A rate of 1 is refused because the throw would never slow down.
  if (f.IsLoading() && !(_decelerationRate >= 0.0f && _decelerationRate < 1.0f)) {
    f.Error("_decelerationRate must be in 0..1 (the share of speed kept after a second); 0.135 is used");
    _decelerationRate = 0.135f;
  }
}

RectTransform* ScrollView::Viewport() const {
  if (RectTransform* view = _viewport.Get()) return view;
  return GetNode().GetComponent<RectTransform>();
}

float ScrollView::PixelsPerUnit() const {
  RectTransform* view = Viewport();
  Canvas* canvas = view ? view->RootCanvas() : nullptr;
  float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Kept above zero because OnDrag divides by it.
  return scale > 0.0f ? scale : 1.0f;
}

glm::vec2 ScrollView::Correction() const {
  RectTransform* content = _content.Get();
  RectTransform* viewport = Viewport();
  if (!content || !viewport) return glm::vec2(0.0f);
  UiRect c = content->CanvasRect();
  UiRect v = viewport->CanvasRect();
  glm::vec2 move(0.0f);
  if (_vertical) {
    // With y up, a view spanning 0..100 and content at -210..90 gives +10 (a gap at the top);
    // content at 20..320 gives -20 (a gap at the bottom). Taller content cannot leave both gaps at
    // once, so the order of the two tests does not matter.
    if (c.Height() <= v.Height())
      move.y = v.max.y - c.max.y;  // fits: rests at the top
    else if (c.max.y < v.max.y)
      move.y = v.max.y - c.max.y;
    else if (c.min.y > v.min.y)
      move.y = v.min.y - c.min.y;
  }
  if (_horizontal) {
    if (c.Width() <= v.Width())
      move.x = v.min.x - c.min.x;  // fits: rests at the left
    else if (c.min.x > v.min.x)
      move.x = v.min.x - c.min.x;
    else if (c.max.x < v.max.x)
      move.x = v.max.x - c.max.x;
  }
  return move;
}

glm::vec2 ScrollView::Room() const {
  RectTransform* content = _content.Get();
  RectTransform* viewport = Viewport();
  if (!content || !viewport) return glm::vec2(0.0f);
  return glm::max(content->CanvasRect().Size() - viewport->CanvasRect().Size(), glm::vec2(0.0f));
}

void ScrollView::ScrollBy(glm::vec2 canvasDelta) {
  RectTransform* content = _content.Get();
  if (!content) return;
  if (!_horizontal) canvasDelta.x = 0.0f;
  if (!_vertical) canvasDelta.y = 0.0f;
  // Canvas units to the content's own units (a scaled parent scales the move).
  glm::vec2 scale = content->Frame().scale;
  auto toLocal = [&](glm::vec2 d) {
    return glm::vec2(scale.x != 0.0f ? d.x / scale.x : 0.0f, scale.y != 0.0f ? d.y / scale.y : 0.0f);
  };
  content->SetAnchoredPosition(content->AnchoredPosition() + toLocal(canvasDelta));
  // Measured after the move, so an overshoot is taken back: with the view's top at 100, a content
  // top at 110 dragged down by 30 lands at 80 and is pushed up by 20.
  glm::vec2 correction = Correction();
  if (correction != glm::vec2(0.0f)) {
    content->SetAnchoredPosition(content->AnchoredPosition() + toLocal(correction));
    // Against an edge the throw is spent.
    if (correction.x != 0.0f) _velocity.x = 0.0f;
    if (correction.y != 0.0f) _velocity.y = 0.0f;
  }
}

glm::vec2 ScrollView::NormalizedPosition() const {
  RectTransform* content = _content.Get();
  RectTransform* viewport = Viewport();
  if (!content || !viewport) return glm::vec2(0.0f);
  UiRect c = content->CanvasRect();
  UiRect v = viewport->CanvasRect();
  glm::vec2 room = Room();
  // View 0..100 and content -150..150: the room is 200 and the top is 50 past the view's, so y is
  // 0.25. An axis without room gives 0 instead of dividing by zero.
  return {room.x > 0.0f ? (v.min.x - c.min.x) / room.x : 0.0f, room.y > 0.0f ? (c.max.y - v.max.y) / room.y : 0.0f};
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
  position = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
  glm::vec2 now = NormalizedPosition();
  glm::vec2 room = Room();
  // Further along x moves the content left; further along y moves it up.
  ScrollBy({-(position.x - now.x) * room.x, (position.y - now.y) * room.y});
  // A throw still running would carry the content away from the position just set.
  _velocity = glm::vec2(0.0f);
}

void ScrollView::OnPointerDown(const PointerEvent&) { _velocity = glm::vec2(0.0f); }

void ScrollView::OnDragBegin(const PointerEvent&) {
  _dragging = true;
  _velocity = glm::vec2(0.0f);
  // The first OnDrag measures its time step from here.
  _lastDragTime = GetScene().GetClock().realTime;
}

// Each sample counts for 0.6 and the old speed for 0.4: from rest, 10 units in 0.02 s is 500 per
// second and gives 300; a second such move gives 420.
void ScrollView::OnDrag(const PointerEvent& e) {
  glm::vec2 delta = e.delta / PixelsPerUnit();
  if (!_horizontal) delta.x = 0.0f;
  if (!_vertical) delta.y = 0.0f;
  const Clock& clock = GetScene().GetClock();
  double now = clock.realTime;
  float dt = static_cast<float>(now - _lastDragTime);
  // Two events at the same clock time would otherwise divide by zero.
  if (dt <= 0.0f) dt = clock.realDeltaTime > 0.0f ? clock.realDeltaTime : 1.0f / 60.0f;
  // Smoothed, so one uneven frame does not decide the throw.
  _velocity = glm::mix(_velocity, delta / dt, 0.6f);
  _lastDragTime = now;
  // Runs after the speed is updated, so that meeting an edge can still clear it.
  ScrollBy(delta);
}

void ScrollView::OnDragEnd(const PointerEvent&) {
  _dragging = false;
  if (!_inertia || GetScene().GetClock().realTime - _lastDragTime > HoldBeforeRelease) _velocity = glm::vec2(0.0f);
}

void ScrollView::OnFrame() {
  if (_dragging) return;
  if (_velocity == glm::vec2(0.0f)) {
    // Content that changed size (a layout) is brought back inside the bounds.
    if (Correction() != glm::vec2(0.0f)) ScrollBy(glm::vec2(0.0f));
    return;
  }
  float dt = GetScene().GetClock().realDeltaTime;
  if (dt <= 0.0f) return;
  ScrollBy(_velocity * dt);
  // The power makes the slowdown independent of frame rate: at 0.135, two steps of half a second
  // keep 0.367 each, together 0.135. Decay alone only creeps towards zero, hence the cut-off
  // below.
  _velocity *= std::pow(_decelerationRate, dt);
  if (glm::length(_velocity) < RestSpeed) _velocity = glm::vec2(0.0f);
}

}  // namespace eng
