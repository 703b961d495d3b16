#pragma once
// The root of an interface: a screen-overlay canvas drawn over the 3D scene. Canvases draw
// and take the pointer in ascending sorting order (a higher order is on top); equal orders
// follow the scene's root order. The scaler turns screen pixels into canvas units from a
// reference resolution (1080 x 1920 portrait): by default the whole reference rectangle fits
// the screen; or matching the width, the height or a blend of the two (logarithmic, so a
// blend of 0.5 treats a too-wide and a too-tall screen alike).
//
// A canvas on a node below another canvas is part of its parent canvas unless it overrides
// the sorting, in which case it draws and is hit-tested as a canvas of its own with that
// order (drop-down lists use this). Pointer input reaches a canvas only through a
// UiRaycaster on the same node.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

enum class CanvasScaleMode {
  ConstantPixelSize,  // one canvas unit is ScaleFactor pixels
  ScaleWithScreen,    // from the reference resolution, matching the width, the height or a blend
  // From the reference resolution, never cutting it: the smaller of the width's and the
  // height's factor, so a screen wider (or taller) than the reference gets more canvas on
  // that side instead of losing the top and bottom. The match is not used.
  FitReference,
};

class Canvas : public Component {
 public:
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // Only for a canvas below another canvas: draw with our own sorting order.
  bool OverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool on) { _overrideSorting = on; }

  CanvasScaleMode ScaleMode() const { return _scaleMode; }
  void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
  glm::vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(glm::vec2 r);
  // 0 matches the width, 1 the height, between blends.
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);
  // For ConstantPixelSize.
  void SetConstantScaleFactor(float factor);

  // No canvas above this one.
  bool IsRoot() const;
  // Draws and takes the pointer as a canvas of its own (root, or overriding the sorting).
  bool IsSeparate() const { return IsRoot() || _overrideSorting; }
  Canvas* Root();

  // Screen pixels per canvas unit (of the root canvas).
  float ScaleFactor() const;
  // The root canvas's size in canvas units (screen size / scale factor).
  glm::vec2 Size() const;

  glm::vec2 ScreenToCanvas(glm::vec2 screenPixels) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;

  void Describe(Fields& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int _sortingOrder = 0;
  bool _overrideSorting = false;
  CanvasScaleMode _scaleMode = CanvasScaleMode::FitReference;
  glm::vec2 _referenceResolution{1080.0f, 1920.0f};
  float _match = 0.0f;
  float _constantFactor = 1.0f;
};

}  // namespace eng
