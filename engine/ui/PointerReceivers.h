#pragma once
// Interfaces a component implements to hear the pointer. The UI system delivers each event
// to the top-most element under the pointer, then up its parents to the first component
// that implements the matching interface:
//   down  - to the first receiver above the element hit at the press;
//   up    - to the receiver that got the down, wherever the pointer is now;
//   click - on release, when the element under the pointer leads to the same click
//           receiver that the press found (not after a drag whose receiver cancels clicks);
//   drag  - begins once the pointer has moved DragThreshold pixels while held, goes to the
//           first drag receiver above the pressed element, and ends on release.
#include <glm/glm.hpp>

namespace eng {

class Node;

struct PointerEvent {
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left, y up (as eng::Input)
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
  glm::vec2 delta{0.0f};          // movement since the last event, pixels
  Node* hit = nullptr;            // the element under the pointer (may be null on up)
  Node* pressed = nullptr;        // the element hit at the press
  bool dragging = false;
};

class PointerDownReceiver {
 public:
  virtual ~PointerDownReceiver() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class PointerUpReceiver {
 public:
  virtual ~PointerUpReceiver() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class PointerClickReceiver {
 public:
  virtual ~PointerClickReceiver() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class DragReceiver {
 public:
  virtual ~DragReceiver() = default;
  virtual void OnDragBegin(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent& e) = 0;
  virtual void OnDragEnd(const PointerEvent&) {}
  // True when a drag this receiver got should take the release's click from the element
  // under it (a list scrolled by dragging over its buttons).
  virtual bool DragCancelsClick() const { return false; }
};

}  // namespace eng
