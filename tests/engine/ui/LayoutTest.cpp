/*
 * Checks the sizes and positions that layout groups and size fitters give to rects, using numbers
 * worked out by hand from padding, spacing and child sizes. A rebuild is triggered in one of three
 * ways: marking the rect and stepping the world, marking it and calling RebuildLayouts, or calling
 * LayoutRebuild::Now. The results are then read back as canvas rects, where y grows upwards, so
 * rows and columns fill downwards from the top edge.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {

using uitest::UiScene;

struct GridScene : UiScene {
  eng::Node* canvas = MakeCanvas("Canvas", 0);
  eng::Node* grid = MakeRect("Grid", canvas, {100, 100}, {400, 300});  // top edge at y 400
  eng::GridLayout* layout = grid->AddComponent<eng::GridLayout>();
  std::vector<eng::RectTransform*> cells;
  explicit GridScene(int count) {
    for (int i = 0; i < count; ++i)
      cells.push_back(MakeRect("Cell" + std::to_string(i), grid, {0, 0}, {10, 10})->GetComponent<eng::RectTransform>());
    // The order is left, right, top, bottom: the inner area is 400 - 10 - 10 = 380 wide and 300 -
    // 20 - 0 = 280 high.
    layout->padding = {10, 10, 20, 0};
    layout->cellSize = {100, 50};
    layout->spacing = {20, 10};
    layout->constraint = eng::GridConstraint::FixedColumnCount;
    layout->constraintCount = 3;
  }
};

TEST(GridLayout, PlacesSixCellsInThreeColumnsAndTwoRowsFromTheTopLeft) {
  GridScene s(6);
  s.ui->MarkLayoutForRebuild(*s.grid->GetComponent<eng::RectTransform>());
  s.world.Step(1);  // the rebuild runs in the frame
  EXPECT_EQ(s.layout->GridShape(6), glm::ivec2(3, 2));
  // Columns start at x 110, 230, 350; rows have their tops at y 380 and 320.
  const glm::vec2 expectedMin[6] = {{110, 330}, {230, 330}, {350, 330}, {110, 270}, {230, 270}, {350, 270}};
  // A column step is 100 + 20 = 120 and a row step 50 + 10 = 60. The expected points are lower
  // corners, so the first row has y 380 - 50 = 330 and the second 320 - 50 = 270.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    eng::UiRect r = s.cells[i]->CanvasRect();
    EXPECT_FLOAT_EQ(r.min.x, expectedMin[i].x);
    EXPECT_FLOAT_EQ(r.min.y, expectedMin[i].y);
    EXPECT_EQ(r.Size(), glm::vec2(100, 50));
  }
}

TEST(GridLayout, AlignmentMovesTheBlockAndInactiveChildrenAreSkipped) {
  GridScene s(7);
  s.cells[0]->GetNode().SetActive(false);  // six remain
  s.layout->childAlignment = eng::TextAnchor::MiddleCenter;
  eng::LayoutRebuild::Now(*s.grid->GetComponent<eng::RectTransform>());
  // The 340 x 110 block is centred in the 380 x 280 inner area.
  eng::UiRect first = s.cells[1]->CanvasRect();
  // The block is 3 * 100 + 2 * 20 = 340 wide and 2 * 50 + 10 = 110 high. Half the spare space is
  // (380 - 340) / 2 = 20 across and (280 - 110) / 2 = 85 down.
  EXPECT_FLOAT_EQ(first.min.x, 100 + 10 + 20);
  EXPECT_FLOAT_EQ(first.max.y, 400 - 20 - 85);
  // Preferred size reported to a parent: the block plus padding.
  eng::LayoutSizes sizes = eng::MeasureLayout(*s.grid);
  EXPECT_EQ(sizes.preferred, glm::vec2(360, 130));
}

TEST(LinearLayout, RowSharesSpareWidthWhenExpandingAndFitterSizesAColumn) {
  UiScene s;
  eng::Node* canvas = s.MakeCanvas("Canvas", 0);
  eng::Node* row = s.MakeRect("Row", canvas, {0, 0}, {500, 100});
  auto* h = row->AddComponent<eng::HorizontalLayout>();
  h->padding = {10, 10, 0, 0};
  h->spacing = 20;
  // The items are created with zero size, so their width and height come from the group, which
  // starts from each preferred size.
  h->controlChildWidth = h->controlChildHeight = true;
  h->expandChildWidth = h->expandChildHeight = true;
  std::vector<eng::RectTransform*> items;
  for (int i = 0; i < 3; ++i) {
    eng::Node* item = s.MakeRect("Item" + std::to_string(i), row, {0, 0}, {0, 0});
    auto* element = item->AddComponent<eng::LayoutElement>();
    element->preferredSize = {100, 40};
    items.push_back(item->GetComponent<eng::RectTransform>());
  }
  eng::LayoutRebuild::Now(*row->GetComponent<eng::RectTransform>());
  // 480 inner width - 40 spacing = 440 for three: 300 preferred + 140 spare shared evenly.
  for (int i = 0; i < 3; ++i) {
    eng::UiRect r = items[i]->CanvasRect();
    // Each item is about 146.67 wide, so they start near 10, 176.67 and 343.33 and the last ends
    // at 490, the right padding edge. Thirds are not exact in floats, hence the tolerance.
    EXPECT_NEAR(r.Width(), 100 + 140.0f / 3, 1e-3f);
    EXPECT_FLOAT_EQ(r.Height(), 100);
    EXPECT_NEAR(r.min.x, 10 + i * (100 + 140.0f / 3 + 20), 1e-3f);
  }

  // A column that sizes itself to its children, which keep their own sizes.
  eng::Node* column = s.MakeRect("Column", canvas, {600, 0}, {10, 10});
  auto* v = column->AddComponent<eng::VerticalLayout>();
  v->spacing = 5;
  v->padding = {0, 0, 8, 8};
  auto* fitter = column->AddComponent<eng::SizeFitter>();
  fitter->verticalFit = eng::FitMode::PreferredSize;
  fitter->horizontalFit = eng::FitMode::PreferredSize;
  s.MakeRect("A", column, {0, 0}, {120, 30});
  s.MakeRect("B", column, {0, 0}, {80, 50});
  s.ui->MarkLayoutForRebuild(*column->GetComponent<eng::RectTransform>());
  // Runs the marked rebuild straight away, without stepping a frame.
  s.ui->RebuildLayouts();
  // Across, the widest child counts (120); down, the children, the spacing and the padding add up
  // to 101.
  EXPECT_EQ(column->GetComponent<eng::RectTransform>()->Size(), glm::vec2(120, 8 + 30 + 5 + 50 + 8));
  EXPECT_FLOAT_EQ(column->FindChild("B")->GetComponent<eng::RectTransform>()->CanvasRect().max.y,
                  column->GetComponent<eng::RectTransform>()->CanvasRect().max.y - 8 - 30 - 5);
}

TEST(SizeFitter, FitsATextToItsPreferredWidth) {
  UiScene s;
  eng::Node* canvas = s.MakeCanvas("Canvas", 0);
  eng::Node* label = s.MakeRect("Label", canvas, {0, 0}, {10, 10});
  auto* text = label->AddComponent<eng::Text>();
  ASSERT_TRUE(text->GetFont()) << "the bundled font is missing";
  text->SetText("Level 12");
  label->AddComponent<eng::SizeFitter>()->horizontalFit = eng::FitMode::PreferredSize;
  eng::LayoutRebuild::Now(*label->GetComponent<eng::RectTransform>());
  float width = label->GetComponent<eng::RectTransform>()->Size().x;
  // The label began 10 wide. The checks compare widths loosely, so they don't depend on the exact
  // metrics of the font.
  EXPECT_GT(width, 100.0f);
  text->SetText("Level 12345");
  eng::LayoutRebuild::Now(*label->GetComponent<eng::RectTransform>());
  EXPECT_GT(label->GetComponent<eng::RectTransform>()->Size().x, width);
}

}  // namespace
