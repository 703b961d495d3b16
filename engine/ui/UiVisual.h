#pragma once
// The base of everything the interface draws (images, texts): a colour, a tint that
// buttons drive, whether it catches the pointer, and the mesh it appends to the frame's
// draw list. The UI system walks each canvas in hierarchy order and asks every active,
// enabled visual for its mesh, so a later sibling draws on top and is hit first.
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class RectTransform;

class UiVisual : public Component {
 public:
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  // Multiplies the colour; set by a button or toggle for its pressed/disabled look.
  const Color& Tint() const { return _tint; }
  void SetTint(const Color& tint) { _tint = tint; }
  Color DrawColor() const { return Multiply(_color, _tint); }

  // Takes part in pointer hit tests (true by default).
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }

  // The node's rectangle; nullptr (and a warning, once) when the node has none.
  RectTransform* Rect() const;
  // The pointer is over this visual (canvas point); by default: inside the rectangle.
  virtual bool HitTest(glm::vec2 canvasPoint) const;

  // Colour and raycast target; derived visuals call it from their own Describe.
  void Describe(Fields& f) override;

  // Appends this visual's triangles, in canvas units.
  virtual void BuildMesh(UiMeshBuilder& out) = 0;

 private:
  Color _color;  // white
  Color _tint;   // white: no tint
  bool _raycastTarget = true;
  mutable bool _warnedNoRect = false;
};

}  // namespace eng
