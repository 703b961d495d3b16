/*
 * Sends presses, moves and releases into overlapping UI elements and checks who hears them and in
 * which order. Most tests call Click or RoutePointer on the UI directly; the last two inject
 * pointer input and step the world, which covers the path from the input module. Recorder
 * components append to a shared log, so one comparison proves the receiver, the order of events
 * and that nobody else was told. Button and Toggle are checked through their own events, their
 * tint and the state of the check mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/Toggle.h"

namespace {

using uitest::UiScene;

// Writes every pointer event it hears as "<name> <event>".
class Recorder : public eng::Component,
                 public eng::PointerDownReceiver,
                 public eng::PointerUpReceiver,
                 public eng::PointerClickReceiver,
                 public eng::DragReceiver {
 public:
  // Only the pointer is kept, so the log must stay alive for as long as events can reach this
  // component.
  explicit Recorder(std::vector<std::string>* log) : _log(log) {}
  void OnPointerDown(const eng::PointerEvent&) override { Write("down"); }
  void OnPointerUp(const eng::PointerEvent&) override { Write("up"); }
  void OnPointerClick(const eng::PointerEvent&) override { Write("click"); }
  void OnDragBegin(const eng::PointerEvent&) override { Write("drag-begin"); }
  // The horizontal delta is cut to a whole number, which keeps the log text exact; the vertical
  // part is not recorded.
  void OnDrag(const eng::PointerEvent& e) override { Write("drag " + std::to_string(static_cast<int>(e.delta.x))); }
  void OnDragEnd(const eng::PointerEvent&) override { Write("drag-end"); }

 private:
  // The node name goes in front so that several recorders can share one log and their relative
  // order stays visible.
  void Write(const std::string& what) { _log->push_back(GetNode().Name() + " " + what); }
  std::vector<std::string>* _log;
};

using Log = std::vector<std::string>;

// Two full-screen canvases with a button-sized target each, overlapping at (500, 500).
struct TwoCanvases : UiScene {
  Log log;
  eng::Node* lowCanvas = MakeCanvas("Low", 0);
  eng::Node* highCanvas = MakeCanvas("High", 5);
  // This one covers 400 to 600 on both axes and the high one 450 to 650, so they share 450 to 600,
  // while (420, 420) belongs to the low one alone.
  eng::Node* low = MakeImage("low", lowCanvas, {400, 400}, {200, 200});
  eng::Node* high = MakeImage("high", highCanvas, {450, 450}, {200, 200});
  TwoCanvases() {
    low->AddComponent<Recorder>(&log);
    high->AddComponent<Recorder>(&log);
  }
};

TEST(PointerRouting, TheHigherSortingOrderTakesThePointerWhereCanvasesOverlap) {
  TwoCanvases s;
  s.Click({500, 500});  // both cover it
  s.Click({420, 420});  // only the low one
  EXPECT_EQ(s.log, (Log{"high down", "high up", "high click", "low down", "low up", "low click"}));

  // The order counts, not creation: raise the low canvas above.
  s.lowCanvas->GetComponent<eng::Canvas>()->SetSortingOrder(10);
  s.log.clear();
  s.Click({500, 500});
  EXPECT_EQ(s.log, (Log{"low down", "low up", "low click"}));
}

TEST(PointerRouting, WhatLetsThePointerThroughToTheCanvasBelow) {
  struct Case {
    const char* name;
    void (*apply)(TwoCanvases&);
    const char* receiver;  // who hears the press at (500, 500)
  };
  // Each case changes one thing on the upper canvas or its target. Not interactable and fully
  // transparent are the two changes that still leave the press with the upper target: neither
  // stops a group from blocking the pointer.
  const Case cases[] = {
      {"nothing changed", [](TwoCanvases&) {}, "high"},
      {"raycaster of the top canvas off",
       [](TwoCanvases& s) { s.highCanvas->GetComponent<eng::UiRaycaster>()->SetEnabled(false); }, "low"},
      {"group that does not block",
       [](TwoCanvases& s) { s.highCanvas->AddComponent<eng::CanvasGroup>()->SetBlocksPointer(false); }, "low"},
      {"group that blocks but is not interactable",
       [](TwoCanvases& s) { s.highCanvas->AddComponent<eng::CanvasGroup>()->SetInteractable(false); }, "high"},
      {"invisible but blocking group",
       [](TwoCanvases& s) { s.highCanvas->AddComponent<eng::CanvasGroup>()->SetAlpha(0.0f); }, "high"},
      {"target not a raycast target",
       [](TwoCanvases& s) { s.high->GetComponent<eng::Image>()->SetRaycastTarget(false); }, "low"},
      {"target inactive", [](TwoCanvases& s) { s.high->SetActive(false); }, "low"},
      {"top canvas disabled",
       [](TwoCanvases& s) { s.highCanvas->GetComponent<eng::Canvas>()->SetEnabled(false); }, "low"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoCanvases s;
    c.apply(s);
    // The flags after the position say that the pointer is down, that it went down in this frame
    // and that it went up in this frame. This is a press without a release, so the log should hold
    // a single "down".
    s.ui->RoutePointer({UiScene::Screen({500, 500}), true, true, false});
    // An assertion that stops the test, because the next line reads the first entry.
    ASSERT_EQ(s.log.size(), 1u);
    EXPECT_EQ(s.log[0], std::string(c.receiver) + " down");
  }
}

TEST(PointerRouting, NestedGroupThatDoesNotBlockPassesThroughEvenIfAChildGroupWouldBlock) {
  TwoCanvases s;
  eng::Node* panel = s.MakeRect("panel", s.highCanvas, {0, 0}, {1080, 1920});
  // The panel starts at the canvas corner and fills 1080 x 1920, so the target still covers (500,
  // 500) under its new parent.
  s.high->SetParent(panel, false);
  panel->AddComponent<eng::CanvasGroup>()->SetBlocksPointer(false);
  // The child's own setting must not win: one ancestor group that doesn't block is enough to let
  // the pointer through.
  s.high->AddComponent<eng::CanvasGroup>()->SetBlocksPointer(true);
  s.Click({500, 500});
  EXPECT_EQ(s.log, (Log{"low down", "low up", "low click"}));
}

TEST(PointerRouting, WithinACanvasTheLaterSiblingIsOnTopAndEventsBubbleToParents) {
  UiScene s;
  Log log;
  eng::Node* canvas = s.MakeCanvas("Canvas", 0);
  eng::Node* back = s.MakeImage("back", canvas, {0, 0}, {600, 600});
  eng::Node* panel = s.MakeImage("panel", canvas, {100, 100}, {400, 400});
  eng::Node* icon = s.MakeImage("icon", panel, {50, 50}, {100, 100});  // no receiver of its own
  back->AddComponent<Recorder>(&log);
  panel->AddComponent<Recorder>(&log);
  (void)icon;
  // The icon spans 150 to 250 on the canvas, its offset of 50 added to the panel's 100. The back
  // image lies under this point too but is a sibling of the panel, not a parent, so the event
  // doesn't reach it.
  s.Click({200, 200});  // on the icon: heard by its parent, the panel
  s.Click({50, 50});    // only the back
  EXPECT_EQ(log, (Log{"panel down", "panel up", "panel click", "back down", "back up", "back click"}));
}

TEST(PointerRouting, ClickNeedsTheReleaseOnTheSameElementAndDragStartsPastTheThreshold) {
  UiScene s;
  Log log;
  eng::Node* canvas = s.MakeCanvas("Canvas", 0);
  s.MakeImage("a", canvas, {0, 0}, {300, 300})->AddComponent<Recorder>(&log);
  s.MakeImage("b", canvas, {400, 0}, {300, 300})->AddComponent<Recorder>(&log);
  auto screen = UiScene::Screen;

  s.ui->RoutePointer({screen({100, 100}), true, true, false});
  s.ui->RoutePointer({screen({105, 100}), true, false, false});  // under the threshold
  // The delta counts from the previous position, not from the press: 500 - 105 = 395. The drag
  // stays with the element that was pressed, so b hears nothing although the pointer is over it.
  s.ui->RoutePointer({screen({500, 100}), true, false, false});  // onto b, dragging
  s.ui->RoutePointer({screen({500, 100}), false, false, true});  // released over b
  // The release is reported before the end of the drag, and there is no click because the pointer
  // came up over another element.
  EXPECT_EQ(log, (Log{"a down", "a drag-begin", "a drag 395", "a up", "a drag-end"}));

  log.clear();
  // With both edges in one frame the press has to be handled before the release, or no click would
  // come out.
  s.ui->RoutePointer({screen({100, 100}), true, true, true});  // press and release in one frame
  EXPECT_EQ(log, (Log{"a down", "a up", "a click"}));

  log.clear();
  s.ui->RoutePointer({screen({900, 900}), true, true, false});  // over nothing
  // The release is over a, but a never got the press, so it hears neither an up nor a click.
  s.ui->RoutePointer({screen({100, 100}), false, false, true});
  EXPECT_TRUE(log.empty());
}

TEST(PointerRouting, ButtonClicksOnlyWhenInteractableHereAndInItsGroups) {
  UiScene s;
  eng::Node* canvas = s.MakeCanvas("Canvas", 0);
  eng::Node* buttonNode = s.MakeImage("Button", canvas, {0, 0}, {200, 200});
  auto* button = buttonNode->AddComponent<eng::Button>();
  int clicks = 0;
  eng::Subscription clicked = button->OnClick.Add([&] { ++clicks; });
  // The group sits on the canvas, above the button, so the button has to take its ancestors into
  // account and not just its own flag.
  auto* group = canvas->AddComponent<eng::CanvasGroup>();

  s.Click({100, 100});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  s.Click({100, 100});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  // The button's own flag is on again here, so the missing click can only come from the group.
  group->SetInteractable(false);
  s.Click({100, 100});
  EXPECT_EQ(clicks, 1);
  s.ui->BuildDrawList();  // the draw walk puts on the disabled tint
  EXPECT_EQ(buttonNode->GetComponent<eng::Image>()->Tint(), button->Colors().disabled);
  group->SetInteractable(true);
  s.ui->RoutePointer({UiScene::Screen({100, 100}), true, true, false});
  // The tint is refreshed by the draw walk, so it has to run again before the pressed colour can
  // be read.
  s.ui->BuildDrawList();
  EXPECT_EQ(buttonNode->GetComponent<eng::Image>()->Tint(), button->Colors().pressed);
  // Completes the press begun before the tint check, which makes this the second click counted.
  s.ui->RoutePointer({UiScene::Screen({100, 100}), false, false, true});
  EXPECT_EQ(clicks, 2);
}

TEST(PointerRouting, ToggleFlipsOnClickAndShowsItsCheckMark) {
  UiScene s;
  eng::Node* canvas = s.MakeCanvas("Canvas", 0);
  eng::Node* toggleNode = s.MakeImage("Toggle", canvas, {0, 0}, {200, 200});
  eng::Node* mark = s.MakeImage("Mark", toggleNode, {50, 50}, {100, 100});
  auto* toggle = toggleNode->AddComponent<eng::Toggle>();
  toggle->SetCheckMark(mark);
  std::vector<bool> values;
  eng::Subscription changed = toggle->OnValueChanged.Add([&](bool on) { values.push_back(on); });
  // Handing over the mark already hides it, since the toggle starts off.
  EXPECT_FALSE(mark->ActiveSelf());
  // Inside the toggle but outside the mark, which covers 50 to 150.
  s.Click({20, 20});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(mark->ActiveSelf());
  s.Click({100, 100});  // on the check mark: bubbles to the toggle
  EXPECT_FALSE(toggle->IsOn());
  toggle->SetIsOn(false);  // no change, no event
  // Two clicks gave two events; the call that set the value it already had added none.
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST(PointerRouting, ScreenPixelsCountFromTheBottomLeftLikeInputAndCameras) {
  // A half-size screen (540 x 960) under a 1080 x 1920 canvas: one screen pixel is two canvas
  // units, and a press near the bottom of the screen hits the element at the canvas bottom.
  UiScene s;
  eng::UiScreen::SetSize({540.0f, 960.0f});
  eng::Node* canvasNode = s.MakeCanvas("Canvas", 0);
  auto* canvas = canvasNode->GetComponent<eng::Canvas>();
  canvas->SetScaleMode(eng::CanvasScaleMode::ScaleWithScreen);
  auto* bottom = s.MakeImage("Bottom", canvasNode, {0, 0}, {400, 200})->AddComponent<eng::Button>();
  auto* top = s.MakeImage("Top", canvasNode, {0, 1720}, {400, 200})->AddComponent<eng::Button>();
  int bottomClicks = 0, topClicks = 0;
  eng::Subscription bottomClicked = bottom->OnClick.Add([&] { ++bottomClicks; });
  eng::Subscription topClicked = top->OnClick.Add([&] { ++topClicks; });
  // The scale is 540 / 1080 = 0.5, so a screen point is divided by 0.5 to get canvas units: 50
  // becomes 100 and 900 becomes 1800.
  EXPECT_EQ(canvas->ScreenToCanvas({50, 900}), glm::vec2(100, 1800));
  EXPECT_EQ(canvas->CanvasToScreen({100, 1800}), glm::vec2(50, 900));
  eng::Input& input = eng::Input::Of(s.world);
  // In canvas units these are (100, 50), inside the bottom button's 0 to 200, and (100, 1860),
  // inside the top button's 1720 to 1920.
  for (glm::vec2 at : {glm::vec2(50, 25), glm::vec2(50, 930)}) {
    input.Inject().PointerDown(at);
    // The press and the release each get a frame of their own, as a real tap would.
    s.world.Step(1);
    input.Inject().PointerUp(at);
    s.world.Step(1);
  }
  EXPECT_EQ(bottomClicks, 1);
  EXPECT_EQ(topClicks, 1);
}

TEST(PointerRouting, ReadsThePointerFromTheInputModuleEachFrame) {
  UiScene s;
  eng::Node* canvas = s.MakeCanvas("Canvas", 0);
  auto* button = s.MakeImage("Button", canvas, {0, 0}, {200, 200})->AddComponent<eng::Button>();
  int clicks = 0;
  eng::Subscription clicked = button->OnClick.Add([&] { ++clicks; });
  eng::Input& input = eng::Input::Of(s.world);
  input.Inject().PointerDown(UiScene::Screen({100, 100}));
  s.world.Step(1);
  // The press alone must not click; the count goes up in the frame that brings the release.
  EXPECT_EQ(clicks, 0);
  input.Inject().PointerUp(UiScene::Screen({100, 100}));
  s.world.Step(1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
