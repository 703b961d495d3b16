// A clip mask cuts what its children draw to its rectangle (nested masks intersect) and keeps
// the pointer outside it from reaching them.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using uitest::UiScene;

// The batch that draws the vertices of the n-th quad appended (4 vertices, 6 indices each).
const eng::UiBatch& BatchOfQuad(const eng::UiDrawList& list, uint32_t quad) {
  uint32_t index = quad * 6;
  for (const eng::UiBatch& b : list.batches)
    if (index >= b.firstIndex && index < b.firstIndex + b.indexCount) return b;
  static eng::UiBatch none;
  ADD_FAILURE() << "no batch holds quad " << quad;
  return none;
}

TEST(ClipMask, ChildrenAreCutToTheMaskAndNestedMasksIntersect) {
  UiScene s;
  eng::Node* canvas = s.MakeCanvas("Canvas", 0);
  eng::Node* view = s.MakeImage("View", canvas, {100, 200}, {400, 600});
  view->AddComponent<eng::ClipMask>();
  s.MakeImage("Inside", view, {0, 0}, {400, 900});
  eng::Node* inner = s.MakeImage("Inner", view, {300, 500}, {300, 300});
  inner->AddComponent<eng::ClipMask>();
  s.MakeImage("Deep", inner, {0, 0}, {50, 50});
  s.MakeImage("After", canvas, {0, 0}, {10, 10});

  const eng::UiDrawList& list = s.ui->BuildDrawList();
  // Draw order: View, Inside, Inner, Deep, After.
  EXPECT_FALSE(BatchOfQuad(list, 0).clipped) << "the mask's own image is not clipped";
  const eng::UiBatch& inside = BatchOfQuad(list, 1);
  ASSERT_TRUE(inside.clipped);
  // Screen pixels from the top of the 1920-high screen.
  EXPECT_EQ(inside.clip.min, glm::vec2(100, 1920 - 800));
  EXPECT_EQ(inside.clip.max, glm::vec2(500, 1920 - 200));
  const eng::UiBatch& deep = BatchOfQuad(list, 3);
  ASSERT_TRUE(deep.clipped);
  // Inner spans x 400..700, y 700..1000 on the canvas; the view stops it at x 500, y 800.
  EXPECT_EQ(deep.clip.min, glm::vec2(400, 1920 - 800));
  EXPECT_EQ(deep.clip.max, glm::vec2(500, 1920 - 700));
  EXPECT_FALSE(BatchOfQuad(list, 4).clipped) << "a sibling after the mask draws unclipped again";
}

TEST(ClipMask, APressOutsideTheMaskDoesNotReachTheChildrenThere) {
  UiScene s;
  eng::Node* canvas = s.MakeCanvas("Canvas", 0);
  eng::Node* view = s.MakeImage("View", canvas, {0, 0}, {500, 500});
  auto* mask = view->AddComponent<eng::ClipMask>();
  eng::Node* button = s.MakeImage("Button", view, {0, 400}, {300, 300});  // half above the view
  int clicks = 0;
  eng::Subscription watch = button->AddComponent<eng::Button>()->OnClick.Add([&] { ++clicks; });

  s.Click({100, 450});  // on the part inside the view
  EXPECT_EQ(clicks, 1);
  s.Click({100, 650});  // on the part scrolled out of it
  EXPECT_EQ(clicks, 1);
  mask->SetEnabled(false);
  s.Click({100, 650});
  EXPECT_EQ(clicks, 2) << "without the mask the whole button takes presses";
}

}  // namespace
