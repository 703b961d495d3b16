// A scroll view moves its content with the finger inside its bounds, throws it on with
// slowing speed after the finger lifts, and a drag over its buttons does not press them.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using uitest::UiScene;

// A 400 x 600 view at (100, 200) with a content of the given height whose top sits at the
// view's top, and a button at the content's top.
struct ScrollScene : UiScene {
  eng::Node* view = nullptr;
  eng::RectTransform* content = nullptr;
  eng::ScrollView* scroll = nullptr;
  eng::Button* button = nullptr;

  explicit ScrollScene(float contentHeight) {
    eng::Node* canvas = MakeCanvas("Canvas", 0);
    view = MakeImage("View", canvas, {100, 200}, {400, 600});
    view->AddComponent<eng::ClipMask>();
    eng::Node* list = MakeRect("Content", view, {0, 600 - contentHeight}, {400, contentHeight});
    content = list->GetComponent<eng::RectTransform>();
    eng::Node* first = MakeImage("First", list, {0, contentHeight - 150}, {400, 150});
    button = first->AddComponent<eng::Button>();
    scroll = view->AddComponent<eng::ScrollView>();
    scroll->SetContent(content);
    world.Step(1);
  }
  float Top() const { return content->CanvasRect().max.y; }
  float Bottom() const { return content->CanvasRect().min.y; }

  // Press at `from`, move by `step` each frame for `frames` frames, then release (held still
  // for `holdFrames` frames first).
  void Drag(glm::vec2 from, glm::vec2 step, int frames, int holdFrames = 0) {
    ui->RoutePointer({from, true, true, false});
    world.Step(1);
    glm::vec2 at = from;
    for (int i = 0; i < frames; ++i) {
      at += step;
      ui->RoutePointer({at, true, false, false});
      world.Step(1);
    }
    for (int i = 0; i < holdFrames; ++i) {
      ui->RoutePointer({at, true, false, false});
      world.Step(1);
    }
    ui->RoutePointer({at, false, false, true});
  }
};

TEST(ScrollView, DragsTheContentWithinItsBounds) {
  ScrollScene s(1500);
  EXPECT_FLOAT_EQ(s.Top(), 800);
  s.scroll->SetInertia(false);
  s.Drag({300, 300}, {0, 20}, 10);  // up by 200
  EXPECT_FLOAT_EQ(s.Top(), 1000);
  EXPECT_NEAR(s.scroll->NormalizedPosition().y, 200.0f / 900.0f, 1e-4f);
  s.Drag({300, 300}, {5, 100}, 20);  // far past the end; x is not scrolled
  EXPECT_FLOAT_EQ(s.Bottom(), 200) << "the bottom stops at the view's bottom";
  EXPECT_FLOAT_EQ(s.content->CanvasRect().min.x, 100);
  EXPECT_FLOAT_EQ(s.scroll->NormalizedPosition().y, 1.0f);
  s.Drag({300, 700}, {0, -100}, 20);  // far past the start
  EXPECT_FLOAT_EQ(s.Top(), 800) << "the top stops at the view's top";
}

TEST(ScrollView, ContentShorterThanTheViewRestsAtTheTop) {
  ScrollScene s(300);
  s.Drag({300, 700}, {0, -30}, 5);
  for (int i = 0; i < 30; ++i) s.world.Step(1);
  EXPECT_FLOAT_EQ(s.Top(), 800);
  EXPECT_FLOAT_EQ(s.scroll->NormalizedPosition().y, 0.0f);
}

TEST(ScrollView, AThrowGoesOnSlowingDownAndStopsAtTheEdge) {
  ScrollScene s(3000);
  s.Drag({300, 300}, {0, 15}, 6);
  float released = s.Top();
  float speed = s.scroll->Velocity().y;
  EXPECT_GT(speed, 500.0f);
  s.world.Step(10);
  EXPECT_GT(s.Top(), released) << "it keeps moving after the finger lifts";
  EXPECT_LT(s.scroll->Velocity().y, speed) << "and slows down";
  s.world.Step(600);
  EXPECT_EQ(s.scroll->Velocity(), glm::vec2(0.0f));
  float rest = s.Top();
  s.world.Step(30);
  EXPECT_FLOAT_EQ(s.Top(), rest);

  // A hard throw towards the end stops dead at the bottom.
  s.Drag({300, 300}, {0, 150}, 4);
  s.world.Step(600);
  EXPECT_FLOAT_EQ(s.Bottom(), 200);
  EXPECT_EQ(s.scroll->Velocity(), glm::vec2(0.0f));
}

TEST(ScrollView, HoldingStillBeforeLiftingThrowsNothingAndAPressStopsAThrow) {
  ScrollScene s(3000);
  s.Drag({300, 300}, {0, 15}, 6, /*holdFrames=*/20);
  float released = s.Top();
  s.world.Step(10);
  EXPECT_FLOAT_EQ(s.Top(), released);

  s.Drag({300, 300}, {0, 15}, 6);
  s.ui->RoutePointer({{300, 300}, true, true, false});  // a finger catches the list
  EXPECT_EQ(s.scroll->Velocity(), glm::vec2(0.0f));
}

TEST(ScrollView, ADragOverAButtonScrollsWithoutPressingItAndATapStillPresses) {
  ScrollScene s(1500);
  int clicks = 0;
  eng::Subscription watch = s.button->OnClick.Add([&] { ++clicks; });
  s.Click({300, 750});
  EXPECT_EQ(clicks, 1);
  s.scroll->SetInertia(false);
  // Press on the button, drag down a little and back, release over it again.
  s.Drag({300, 750}, {0, -10}, 3);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
