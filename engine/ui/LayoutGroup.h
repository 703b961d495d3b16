#pragma once
// Layout groups place the children of their node: in a row, in a column, or in a grid of
// equal cells, inside the padding, with spacing and a child alignment for the content when
// it is smaller than the rectangle. A size fitter sizes its own node to its content. They
// act when a rebuild runs (UiSystem::MarkLayoutForRebuild, done before the next routing and
// drawing, or LayoutRebuild::Now), never by themselves every frame.
//
// Placed children get anchors at the parent's top-left corner; their pivots are kept.
#include <glm/glm.hpp>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class RectTransform;

struct Padding {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  void Describe(Fields& f);
};

class LayoutGroup : public Component, public LayoutSource {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children in this node's current rectangle.
  virtual void Arrange() = 0;
  void OnEnabled() override;
  void Describe(Fields& f) override;

 protected:
  // Puts a child's top-left corner at `topLeft` (from the parent's top-left, y down).
  static void Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
};

// A row (horizontal) or a column (vertical).
class LinearLayout : public LayoutGroup {
 public:
  float spacing = 0.0f;
  // Children take their preferred size along each axis (otherwise their size is kept).
  bool controlChildWidth = false, controlChildHeight = false;
  // Children stretch to share the spare room (along the row) or fill it (across).
  bool expandChildWidth = false, expandChildHeight = false;

  void Arrange() override;
  void MeasureLayout(LayoutSizes& sizes) override;
  void Describe(Fields& f) override;

 protected:
  explicit LinearLayout(int axis) : _axis(axis) {}

 private:
  int _axis;  // 0 row, 1 column
};

class HorizontalLayout : public LinearLayout {
 public:
  HorizontalLayout() : LinearLayout(0) {}
};
class VerticalLayout : public LinearLayout {
 public:
  VerticalLayout() : LinearLayout(1) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells fill rows from the top-left corner, left to right, then top to bottom.
class GridLayout : public LayoutGroup {
 public:
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void Describe(Fields& f) override;
  void Arrange() override;
  void MeasureLayout(LayoutSizes& sizes) override;
  // Columns and rows the grid uses for this many children in its current rectangle.
  glm::ivec2 GridShape(int childCount) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its node to the node's own measured content (a text, a layout group).
class SizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void Fit();
  void OnEnabled() override;
  void Describe(Fields& f) override;
};

// A component of another module that sizes its own node when a rebuild reaches it, as a
// SizeFitter does (before the node's layout group places the children).
class LayoutSelfController {
 public:
  virtual ~LayoutSelfController() = default;
  virtual void FitLayout() = 0;
};

namespace LayoutRebuild {
// Fits and arranges the layout branch that holds this rectangle, top-down, at once.
void Now(RectTransform& rect);
}  // namespace LayoutRebuild

}  // namespace eng

// Fit modes by name in content (a game's own fitters describe them too).
template <>
struct eng::EnumNames<eng::FitMode> {
  static constexpr eng::EnumName<eng::FitMode> Items[] = {{"Unconstrained", eng::FitMode::Unconstrained},
                                                          {"MinSize", eng::FitMode::MinSize},
                                                          {"PreferredSize", eng::FitMode::PreferredSize}};
};
