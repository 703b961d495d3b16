/*
 * Measures children, gives them sizes and positions, and runs the rebuild that does so for a whole
 * branch. Enabling a group or fitter only marks its rectangle; the work happens in
 * LayoutRebuild::Now, which climbs to the topmost layout parent and walks down from there. At each
 * node the fitters settle its own size first, then its group places the children, then the walk
 * enters them. Measuring only reads sizes, while Arrange and Fit write them.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldsInternal.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Refills the list with the children that count. Those left out of layout or lacking a
// RectTransform are skipped, so a position in this list is not a child index of the node.
void LayoutChildren(const Node& node, std::vector<RectTransform*>& out) {
  out.clear();
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    Node* child = node.Child(i);
    if (!TakesPartInLayout(*child)) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) out.push_back(rect);
  }
}

void MarkSelf(Component& c) {
  if (auto* rect = c.GetNode().GetComponent<RectTransform>())
    c.GetScene().GetOrAddSystem<UiSystem>()->MarkLayoutForRebuild(*rect);
}

}  // namespace

void LayoutGroup::OnEnabled() { MarkSelf(*this); }
void SizeFitter::OnEnabled() { MarkSelf(*this); }

// Both anchors sit on one point, so the size delta is the size itself. The offset runs to the
// pivot with y turned upwards: a top left of (10, 20), size (100, 40) and a centred pivot give
// (60, -40).
void LayoutGroup::Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
  child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  child.SetSizeDelta(size);
  glm::vec2 pivot = child.Pivot();
  child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -topLeft.y - size.y * (1.0f - pivot.y)});
}

// --- rows and columns ---

void LinearLayout::MeasureLayout(LayoutSizes& sizes) {
  thread_local std::vector<RectTransform*> children;
  LayoutChildren(GetNode(), children);
  int along = _axis, across = 1 - _axis;
  bool control[2] = {controlChildWidth, controlChildHeight};
  LayoutSizes total;
  for (RectTransform* child : children) {
    LayoutSizes s = ::eng::MeasureLayout(child->GetNode());
    glm::vec2 current = child->Size();
    // On an axis the group does not control, the child's present size stands for both its
    // preferred and its minimum size.
    glm::vec2 pref(control[0] ? s.preferred.x : current.x, control[1] ? s.preferred.y : current.y);
    glm::vec2 min(control[0] ? s.min.x : current.x, control[1] ? s.min.y : current.y);
    // Sizes add up along the axis, while across it the largest child counts. Preferred sizes of 50
    // x 20 and 70 x 30 in a row make 120 x 30 before gaps and padding.
    total.preferred[along] += pref[along];
    total.min[along] += min[along];
    total.preferred[across] = std::max(total.preferred[across], pref[across]);
    total.min[across] = std::max(total.min[across], min[across]);
    total.flexible[along] += s.flexible[along];
  }
  // The empty case is tested first because size() is unsigned and 0 - 1 would wrap to a huge gap
  // count.
  float gaps = children.empty() ? 0.0f : spacing * static_cast<float>(children.size() - 1);
  glm::vec2 pad(padding.left + padding.right, padding.top + padding.bottom);
  total.preferred[along] += gaps;
  total.min[along] += gaps;
  total.preferred += pad;
  total.min += pad;
  // Only raises the figures, since other sources on the same node may already have asked for more.
  sizes.min = glm::max(sizes.min, total.min);
  sizes.preferred = glm::max(sizes.preferred, total.preferred);
}

void LinearLayout::Arrange() {
  auto* self = GetNode().GetComponent<RectTransform>();
  if (!self) return;
  thread_local std::vector<RectTransform*> children;
  LayoutChildren(GetNode(), children);
  if (children.empty()) return;
  int along = _axis, across = 1 - _axis;
  bool control[2] = {controlChildWidth, controlChildHeight};
  bool expand[2] = {expandChildWidth, expandChildHeight};
  glm::vec2 inner = self->Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);

  // Sizes along the axis: preferred (or kept), then spare room shared by weight.
  thread_local std::vector<glm::vec2> sizes;
  thread_local std::vector<float> weights;
  sizes.clear();
  weights.clear();
  // The gaps count as used room from the start, so the spare room below is what really remains.
  float used = spacing * static_cast<float>(children.size() - 1);
  float weightSum = 0.0f;
  for (RectTransform* child : children) {
    LayoutSizes s = ::eng::MeasureLayout(child->GetNode());
    glm::vec2 size = child->Size();
    for (int a = 0; a < 2; ++a)
      if (control[a]) size[a] = s.preferred[a];
    // Across the axis there is nothing to share, so an expanding child simply takes the whole
    // inner size, even when that is less than it prefers.
    if (control[across] && expand[across]) size[across] = inner[across];
    // A child's own flexible weight wins; expanding gives the others an equal weight of 1.
    float weight = s.flexible[along] > 0.0f ? s.flexible[along] : (expand[along] ? 1.0f : 0.0f);
    used += size[along];
    weightSum += weight;
    sizes.push_back(size);
    weights.push_back(weight);
  }
  float spare = inner[along] - used;
  // Children grow but are never shrunk here. With 300 inside, a gap of 10, widths of 60 and 80 and
  // weights of 1 and 2, the spare 150 splits into 50 and 100, giving 110 and 180.
  if (spare > 0.0f && weightSum > 0.0f && control[along]) {
    for (size_t i = 0; i < sizes.size(); ++i) sizes[i][along] += spare * weights[i] / weightSum;
    used = inner[along];
  }

  // The content block sits in the rectangle by the child alignment.
  float alignAlong = along == 0 ? HorizontalFactor(childAlignment) : VerticalFactor(childAlignment);
  float alignAcross = across == 0 ? HorizontalFactor(childAlignment) : VerticalFactor(childAlignment);
  glm::vec2 start(padding.left, padding.top);
  // Content longer than the room starts at the padding and runs over the far end, whatever the
  // alignment.
  float cursor = start[along] + std::max(0.0f, inner[along] - used) * alignAlong;
  for (size_t i = 0; i < children.size(); ++i) {
    glm::vec2 topLeft;
    topLeft[along] = cursor;
    // This offset is not clamped: a child of 140 in a room of 100 with a factor of 0.5 starts 20
    // before the padding edge and sticks out equally on both sides.
    topLeft[across] = start[across] + (inner[across] - sizes[i][across]) * alignAcross;
    Place(*children[i], topLeft, sizes[i]);
    cursor += sizes[i][along] + spacing;
  }
}

// --- grid ---

glm::ivec2 GridLayout::GridShape(int count) const {
  if (count <= 0) return {0, 0};
  // Code can set the public count to anything, so it is held at 1 or more before the divisions.
  // They round up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
  int n = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedColumnCount) return {n, (count + n - 1) / n};
  if (constraint == GridConstraint::FixedRowCount) return {(count + n - 1) / n, n};
  // Flexible: as many columns as fit the width.
  float width = 0.0f;
  if (auto* self = GetNode().GetComponent<RectTransform>()) width = self->Size().x - padding.left - padding.right;
  // n columns need n cells but only n - 1 gaps, so one gap is added to the width first: 320 wide
  // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding from
  // losing a column that just fits.
  int columns = std::max(1, static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
  // Columns without a child would widen the block and throw off its alignment.
  columns = std::min(columns, count);
  return {columns, (count + columns - 1) / columns};
}

void GridLayout::MeasureLayout(LayoutSizes& sizes) {
  thread_local std::vector<RectTransform*> children;
  LayoutChildren(GetNode(), children);
  glm::ivec2 shape = GridShape(static_cast<int>(children.size()));
  glm::vec2 content(0.0f);
  // The test keeps an empty grid from counting minus one gap, so only its padding remains.
  for (int a = 0; a < 2; ++a)
    if (shape[a] > 0) content[a] = cellSize[a] * static_cast<float>(shape[a]) + spacing[a] * static_cast<float>(shape[a] - 1);
  content += glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  sizes.preferred = glm::max(sizes.preferred, content);
  sizes.min = glm::max(sizes.min, content);
}

void GridLayout::Arrange() {
  auto* self = GetNode().GetComponent<RectTransform>();
  if (!self) return;
  thread_local std::vector<RectTransform*> children;
  LayoutChildren(GetNode(), children);
  int count = static_cast<int>(children.size());
  glm::ivec2 shape = GridShape(count);
  if (count == 0) return;
  glm::vec2 block = cellSize * glm::vec2(shape) + spacing * glm::vec2(shape - 1);
  glm::vec2 inner = self->Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  // Unlike the start of a row, this is not clamped, so a block larger than the room moves past the
  // padding edge by the alignment factor.
  glm::vec2 origin(padding.left + (inner.x - block.x) * HorizontalFactor(childAlignment),
                   padding.top + (inner.y - block.y) * VerticalFactor(childAlignment));
  for (int i = 0; i < count; ++i) {
    // Index 5 in 3 columns lands in column 2, row 1. A non-zero count gives at least one column,
    // so the division holds.
    int column = i % shape.x, row = i / shape.x;
    glm::vec2 topLeft = origin + glm::vec2(column, row) * (cellSize + spacing);
    Place(*children[i], topLeft, cellSize);
  }
}

// --- fitting and rebuilding ---

void SizeFitter::Fit() {
  auto* rect = GetNode().GetComponent<RectTransform>();
  if (!rect) return;
  // Both axes use this one measurement, taken before either size changes.
  LayoutSizes s = ::eng::MeasureLayout(GetNode());
  FitMode modes[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::Unconstrained) continue;
    rect->SetSizeAlongAxis(axis, modes[axis] == FitMode::MinSize ? s.min[axis] : s.preferred[axis]);
  }
}

namespace {

// Disabled components do not count. LayoutSelfController is not a Component, so finding one takes
// a cast of each component on the node.
bool HasLayout(const Node& node) {
  auto* group = node.GetComponent<LayoutGroup>();
  auto* fitter = node.GetComponent<SizeFitter>();
  if ((group && group->Enabled()) || (fitter && fitter->Enabled())) return true;
  for (size_t i = 0; i < node.ComponentCount(); ++i)
    if (Component* c = node.ComponentAt(i); c->Enabled() && dynamic_cast<LayoutSelfController*>(c)) return true;
  return false;
}

// The order matters: Arrange reads the size that fitting has just set, and each child's own group
// needs the size Arrange gave it. An inactive node ends the walk for its whole subtree.
void Apply(Node& node) {
  if (!node.ActiveInHierarchy()) return;
  if (auto* fitter = node.GetComponent<SizeFitter>(); fitter && fitter->Enabled()) fitter->Fit();
  for (size_t i = 0; i < node.ComponentCount(); ++i)
    if (Component* c = node.ComponentAt(i); c->Enabled())
      if (auto* self = dynamic_cast<LayoutSelfController*>(c)) self->FitLayout();
  if (auto* group = node.GetComponent<LayoutGroup>(); group && group->Enabled()) group->Arrange();
  for (size_t i = 0; i < node.ChildCount(); ++i) Apply(*node.Child(i));
}

}  // namespace

void LayoutRebuild::Now(RectTransform& rect) {
  // The topmost node of the unbroken chain of layout parents decides everyone's room.
  Node* root = &rect.GetNode();
  while (root->Parent() && HasLayout(*root->Parent())) root = root->Parent();
  // Starting at the top also lays out the siblings along the way, whose room may shift with this
  // rectangle. Nodes without any layout are walked through as well.
  Apply(*root);
}

ENG_COMPONENT(HorizontalLayout);
ENG_COMPONENT(VerticalLayout);
ENG_COMPONENT(GridLayout);
ENG_COMPONENT(SizeFitter);

void Padding::Describe(Fields& f) {
  f("left", left);
  f("right", right);
  f("top", top);
  f("bottom", bottom);
}

void LayoutGroup::Describe(Fields& f) {
  f("_padding", padding);
  f("_childAlignment", childAlignment);
}

void LinearLayout::Describe(Fields& f) {
  LayoutGroup::Describe(f);
  f("_spacing", spacing);
  f("_controlChildWidth", controlChildWidth);
  f("_controlChildHeight", controlChildHeight);
  f("_expandChildWidth", expandChildWidth);
  f("_expandChildHeight", expandChildHeight);
}

void GridLayout::Describe(Fields& f) {
  LayoutGroup::Describe(f);
  f("_cellSize", cellSize);
  f("_spacing", spacing);
  f("_constraint", constraint);
  f("_constraintCount", constraintCount);
  // Corrects and reports the value only on loading; GridShape guards against counts set from code.
  if (f.IsLoading() && constraintCount < 1) {
    f.Error("_constraintCount must be at least 1; using 1");
    constraintCount = 1;
  }
}

void SizeFitter::Describe(Fields& f) {
  f("_horizontalFit", horizontalFit);
  f("_verticalFit", verticalFit);
}

}  // namespace eng
