/*
 * Checks where UI rectangles land and how canvas and screen sizes relate, by building small scenes
 * and comparing the results with hand-worked numbers. Layout and canvas scaling run from tables,
 * with a fresh scene for each row and a trace that names the failing one. The screen size and safe
 * area are set through static calls rather than on a scene, so the tests that change them set what
 * they need first and leave a known state at the end.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace {

using uitest::UiScene;

struct RectCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  glm::vec2 expectedMin, expectedMax;  // canvas units, inside a 400 x 200 parent at (100, 100)
};

// Anchors are fractions of the parent, and sizeDelta is added to the span between them. In the
// inset row the anchors span 400 x 200, so the size is 380 x 190; centred on (300, 200) that gives
// (110, 105) to (490, 295).
TEST(RectTransform, LaysOutFromAnchorsPivotPositionAndSize) {
  const RectCase cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 190}, {320, 210}},
      {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 105}, {490, 295}},
      {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {440, 260}, {490, 290}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40}, {100, 105}, {500, 145}},
      {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {300, 300}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene s;
    eng::Node* canvas = s.MakeCanvas("Canvas", 0);
    eng::Node* parent = s.MakeRect("Parent", canvas, {100, 100}, {400, 200});
    eng::Node* child = s.world.CreateNode("Child", parent);
    auto* rect = child->AddComponent<eng::RectTransform>();
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    // This places the pivot, not a corner: in the top-right row the pivot goes to (500, 300) -
    // (10, 10) = (490, 290), which is also the rectangle's max because the pivot is (1, 1).
    rect->SetAnchoredPosition(c.anchoredPosition);
    rect->SetSizeDelta(c.sizeDelta);
    eng::UiRect r = rect->CanvasRect();
    EXPECT_FLOAT_EQ(r.min.x, c.expectedMin.x);
    EXPECT_FLOAT_EQ(r.min.y, c.expectedMin.y);
    EXPECT_FLOAT_EQ(r.max.x, c.expectedMax.x);
    EXPECT_FLOAT_EQ(r.max.y, c.expectedMax.y);
  }
}

TEST(RectTransform, NodeScaleScalesAboutThePivotAndCornersFollow) {
  UiScene s;
  eng::Node* canvas = s.MakeCanvas("Canvas", 0);
  eng::Node* button = s.MakeRect("Button", canvas, {100, 100}, {200, 100});
  auto* rect = button->GetComponent<eng::RectTransform>();
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({200, 150});  // centre stays at (200, 150)
  // The 200 x 100 button becomes 100 x 50 about (200, 150), so it reaches 50 to each side and 25
  // up and down.
  button->SetLocalScale({0.5f, 0.5f, 1.0f});
  auto corners = rect->WorldCorners();
  EXPECT_EQ(corners[0], glm::vec2(150, 125));  // bottom-left
  EXPECT_EQ(corners[1], glm::vec2(150, 175));  // top-left
  EXPECT_EQ(corners[2], glm::vec2(250, 175));  // top-right
  EXPECT_EQ(corners[3], glm::vec2(250, 125));  // bottom-right
}

TEST(RectTransform, ReportsOwnSizeChangesOnly) {
  UiScene s;
  eng::Node* canvas = s.MakeCanvas("Canvas", 0);
  auto* rect = s.MakeRect("R", canvas, {0, 0}, {10, 10})->GetComponent<eng::RectTransform>();
  int changes = 0;
  eng::Subscription changed = rect->OnDimensionsChanged.Add([&] { ++changes; });
  rect->SetAnchoredPosition({5, 5});
  // Sets the size it already has, which must stay as silent as the move above.
  rect->SetSizeDelta({10, 10});
  EXPECT_EQ(changes, 0);
  rect->SetSizeDelta({20, 10});
  EXPECT_EQ(changes, 1);
}

struct ScalerCase {
  glm::vec2 screen;
  eng::CanvasScaleMode mode;
  float match;
  float factor;
};

// With ScaleWithScreen the factor blends the ratios to 1080 x 1920: match 0 takes the width, match
// 1 the height, so 1080 x 2400 gives 1 or 2400 / 1920 = 1.25. FitReference takes the smaller
// ratio: 1280 x 720 gives min(1.185, 0.375) = 0.375.
TEST(Canvas, ScalesFromTheReferenceResolution) {
  using Mode = eng::CanvasScaleMode;
  const ScalerCase cases[] = {
      {{1080, 1920}, Mode::ScaleWithScreen, 0.0f, 1.0f},
      {{540, 960}, Mode::ScaleWithScreen, 0.0f, 0.5f},
      {{540, 960}, Mode::ScaleWithScreen, 1.0f, 0.5f},
      {{1080, 2400}, Mode::ScaleWithScreen, 0.0f, 1.0f},
      {{1080, 2400}, Mode::ScaleWithScreen, 1.0f, 1.25f},
      {{2160, 1920}, Mode::ScaleWithScreen, 0.5f, 1.41421356f},  // twice as wide: the geometric mean of 2 and 1
      // The default keeps the whole reference on screen whatever the match: a tall phone
      // matches the width, a wide window the height.
      {{540, 960}, Mode::FitReference, 0.0f, 0.5f},
      {{1080, 2400}, Mode::FitReference, 1.0f, 1.0f},
      {{1280, 720}, Mode::FitReference, 0.0f, 0.375f},
      {{1536, 2048}, Mode::FitReference, 0.0f, 2048.0f / 1920.0f},
  };
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode)
                                    << " match " << c.match);
    UiScene s;
    eng::UiScreen::SetSize(c.screen);
    auto* canvas = s.MakeCanvas("Canvas", 0)->GetComponent<eng::Canvas>();
    // FitReference rows leave the mode unset, so the next check also proves that it is the
    // default.
    if (c.mode != Mode::FitReference) canvas->SetScaleMode(c.mode);
    EXPECT_EQ(canvas->ScaleMode(), c.mode);
    canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-5f);
    EXPECT_NEAR(canvas->Size().x * c.factor, c.screen.x, 1e-3f);
    if (c.mode == Mode::FitReference) {
      // The smaller ratio leaves spare room on the other axis: at 1280 x 720 the canvas is about
      // 3413 x 1920 units. The margin absorbs float rounding.
      EXPECT_GE(canvas->Size().x, 1080.0f - 1e-2f);
      EXPECT_GE(canvas->Size().y, 1920.0f - 1e-2f);
    }
    // Screen and canvas points round-trip; both count from the bottom-left, y up.
    glm::vec2 p = canvas->ScreenToCanvas({10.0f, 20.0f});
    EXPECT_NEAR(p.y, 20.0f / c.factor, 1e-3f);
    EXPECT_NEAR(canvas->CanvasToScreen(p).x, 10.0f, 1e-3f);
    EXPECT_NEAR(canvas->CanvasToScreen(p).y, 20.0f, 1e-3f);
  }
  // A failed EXPECT does not leave the test, so this still runs after a bad row.
  eng::UiScreen::SetSize({1080, 1920});
}

TEST(UiScreen, SafeAreaIsTheScreenUnlessOverriddenAndStaysOnScreen) {
  eng::UiScreen::SetSize({1080, 1920});
  eng::UiScreen::SetSafeAreaOverride(std::nullopt);
  EXPECT_EQ(eng::UiScreen::SafeArea().max, glm::vec2(1080, 1920));
  // Reaches 120 past the right edge of the 1080-wide screen; the other sides lie inside it and
  // must come back unchanged.
  eng::UiScreen::SetSafeAreaOverride(eng::UiRect{{0, 60}, {1200, 1800}});
  eng::UiRect r = eng::UiScreen::SafeArea();
  EXPECT_EQ(r.min, glm::vec2(0, 60));
  EXPECT_EQ(r.max, glm::vec2(1080, 1800));  // clamped to the screen
  eng::UiScreen::SetSafeAreaOverride(std::nullopt);
}

}  // namespace
