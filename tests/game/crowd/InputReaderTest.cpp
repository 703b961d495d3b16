/*
 * Checks the path from a finger to the on-screen controls. A reader turns the drag events and the
 * finger's position into press, drag and release reports; stick controllers turn those into a knob
 * offset, and a hint element hides while a press lasts. The reader hears nothing until it is
 * initialized, which a test does itself or leaves to the Show of a control, and hiding that
 * control disposes it again. The fixtures build on one another, so the stick and hint tests use
 * the same recorded reader as the first ones.
 */
#include <vector>

#include <glm/geometric.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/crowd/CommonInputReader.h"
#include "game/crowd/CommonInputUiControllerFixed.h"
#include "game/crowd/CommonInputUiControllerFloating.h"
#include "game/crowd/CommonInputUiElement.h"
#include "game/crowd/SwitchableByInputUiElement.h"
#include "tests/game/crowd/InputTestWorld.h"

namespace game {
namespace {

::testing::AssertionResult Near2(glm::vec2 actual, glm::vec2 expected, float tolerance = 0.01f) {
  // The tolerance applies to the distance between the two points, not to each component.
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") vs (" << expected.x << ", "
                                       << expected.y << ")";
}

// A reader on the drag keys, with everything it reports written down.
class InputReaderTest : public testing::InputTest {
 protected:
  // The reader is not initialized here, so a test can still change its settings or restore a state
  // before it starts listening.
  InputReaderTest() {
    reader = world.CreateNode("Reader")->AddComponent<CommonInputReader>();
    reader->SetEventKeys(std::string(EventKeys::GameDraggingStart), std::string(EventKeys::GameDraggingEnd));
    subscriptions.push_back(reader->OnDrag.Add([this](NewInputInfo info) { drags.push_back(info); }));
    subscriptions.push_back(reader->OnPointerDownEvent.Add([this](glm::vec2 p) { downs.push_back(p); }));
    subscriptions.push_back(reader->OnPointerUpEvent.Add([this] { ++ups; }));
  }

  CommonInputReader* reader = nullptr;
  std::vector<NewInputInfo> drags;
  std::vector<glm::vec2> downs;
  int ups = 0;
  std::vector<eng::Subscription> subscriptions;
};

TEST_F(InputReaderTest, ReportsTheDragAgainstThePressAndATrailingPoint) {
  reader->Initialize();
  Down({100, 100});
  SendStart();
  ASSERT_EQ(downs, (std::vector<glm::vec2>{{100, 100}}));
  EXPECT_TRUE(reader->IsDrag());
  EXPECT_TRUE(reader->IsPressed());

  Move({400, 500});
  ASSERT_EQ(drags.size(), 1u);
  const NewInputInfo& first = drags[0];
  EXPECT_EQ(first.MousePosition, glm::vec2(400, 500));
  EXPECT_TRUE(Near2(first.Direction, {0.6f, 0.8f}));
  // The drag is (300, 400), whose length is 500, which gives the direction (0.6, 0.8). The frame
  // delta is the same this once, because the trailing point still sits on the press when the step
  // begins.
  EXPECT_FLOAT_EQ(first.Magnitude, 500.0f);
  EXPECT_TRUE(Near2(first.FrameDelta, {0.6f, 0.8f}));
  // The trailing point moved an eightieth of the way to the finger.
  EXPECT_TRUE(Near2(reader->CurrentState().PrevMousePosition, glm::vec2(100, 100) + 0.0125f * glm::vec2(300, 400)));
  EXPECT_EQ(reader->CurrentState().SourceInputPosition, glm::vec2(100, 100));

  // The finger turns back: the trailing point is still behind, so the frame delta points
  // from it to the finger, not along the finger's last move.
  Move({100, 500});
  // The trailing point is at (103.75, 105), so the delta runs along (-3.75, 395), almost straight
  // up. The finger's own last move was (-300, 0), with no upward part at all.
  EXPECT_GT(drags.back().FrameDelta.y, 0.9f);
  EXPECT_TRUE(Near2(drags.back().Direction, {0, 1}));

  SendEnd();
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(reader->IsDrag());
  size_t count = drags.size();
  Move({200, 200});
  EXPECT_EQ(drags.size(), count) << "no drag reports after the release";
}

TEST_F(InputReaderTest, AStillFingerReportsZeroVectorsNotNaN) {
  reader->Initialize();
  Down({300, 300});
  SendStart();
  // The step runs with the finger exactly on the press point. A report is still sent, and its
  // vectors must be zero because normalizing a zero length would divide by zero.
  Frame();
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].Direction, glm::vec2(0));
  EXPECT_EQ(drags[0].FrameDelta, glm::vec2(0));
  EXPECT_EQ(drags[0].Magnitude, 0.0f);
}

TEST_F(InputReaderTest, DisposeEndsTheDragAndStopsListening) {
  reader->Initialize();
  reader->Initialize();  // a second call does not hear each press twice
  Down({100, 100});
  SendStart();
  EXPECT_EQ(downs.size(), 1u);
  // Disposing during a drag reports the release once, so listeners are not left pressed. The
  // events sent afterwards change neither count.
  reader->Dispose();
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(reader->IsDrag());
  SendStart();
  SendEnd();
  EXPECT_EQ(downs.size(), 1u);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(EventsManager::Instance().SubscriptionCount(EventKeys::GameDraggingStart), 0u);
}

TEST_F(InputReaderTest, AStateRestoredMidDragIsAnnouncedOnInitialize) {
  reader->Initialize();
  Down({100, 200});
  SendStart();
  // The state has to be remembered before Dispose, which ends the drag and would leave nothing to
  // restore.
  reader->RememberState();
  reader->Dispose();
  downs.clear();
  reader->ApplyState();
  EXPECT_TRUE(reader->IsDrag());
  // The restored drag began without an event that the listeners could hear, so Initialize reports
  // the press again, at the remembered point (100, 200).
  reader->Initialize();
  EXPECT_EQ(downs, (std::vector<glm::vec2>{{100, 200}}));
}

TEST_F(InputReaderTest, DraggingCanBeLeftUncalculated) {
  // Switches off the drag reports alone; the press is still announced.
  reader->SetShouldCalculateDragging(false);
  reader->Initialize();
  Down({100, 100});
  SendStart();
  Move({200, 200});
  EXPECT_TRUE(drags.empty());
  EXPECT_EQ(downs.size(), 1u);
}

// --- on-screen sticks ---

// A canvas at two pixels per unit with a stick of 200 x 200 units centred at (200, 300)
// units; the knob may travel 100 units (200 pixels). Pointer positions are given as canvas
// points converted by the canvas, so the sticks are tested against the canvas's own mapping.
class StickTest : public InputReaderTest {
 protected:
  StickTest() {
    world.GetOrAddSystem<eng::UiSystem>();
    eng::Node* canvasNode = world.CreateNode("Canvas");
    canvas = canvasNode->AddComponent<eng::Canvas>();
    canvas->SetScaleMode(eng::CanvasScaleMode::ConstantPixelSize);
    canvas->SetConstantScaleFactor(2.0f);

    eng::Node* stick = world.CreateNode("Stick", canvasNode);
    stickRect = stick->AddComponent<eng::RectTransform>();
    stickRect->SetAnchors({0, 0}, {0, 0});
    stickRect->SetPivot({0.5f, 0.5f});
    stickRect->SetAnchoredPosition({200, 300});
    stickRect->SetSizeDelta({200, 200});

    eng::Node* background = world.CreateNode("Background", stick);
    auto* backgroundRect = background->AddComponent<eng::RectTransform>();
    backgroundRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Half of this width is the knob's furthest travel, 100 units.
    backgroundRect->SetSizeDelta({200, 200});
    auto* image = background->AddComponent<eng::Image>();

    eng::Node* knob = world.CreateNode("Knob", stick);
    auto* knobRect = knob->AddComponent<eng::RectTransform>();
    knobRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    knobRect->SetSizeDelta({60, 60});

    element = stick->AddComponent<CommonInputUiElement>();
    element->SetContent(stickRect, knob, image);
  }

  // Content goes in before Create, and Show starts the reader listening, so the stick tests do not
  // call the reader's Initialize themselves.
  template <class T>
  T* MakeController() {
    auto* controller = world.CreateNode("Controller")->AddComponent<T>();
    controller->SetContent(element, reader);
    controller->Create();
    controller->Show();
    return controller;
  }

  glm::vec2 Screen(glm::vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

  eng::Canvas* canvas = nullptr;
  eng::RectTransform* stickRect = nullptr;
  CommonInputUiElement* element = nullptr;
};

TEST_F(StickTest, ElementClampsTheKnobToTheBackgroundsRim) {
  EXPECT_FLOAT_EQ(element->MaxMagnitude(), 100.0f);
  struct Case {
    glm::vec2 direction;
    float magnitude;
    glm::vec2 knob;
  };
  // The magnitude is held between 0 and the rim. 250 is cut to 100, so (0.6, 0.8) gives (60, 80),
  // and -20 becomes 0 instead of pushing the knob the other way.
  for (Case c : {Case{{1, 0}, 50, {50, 0}}, Case{{0, -1}, 100, {0, -100}}, Case{{0.6f, 0.8f}, 250, {60, 80}},
                 Case{{1, 0}, -20, {0, 0}}}) {
    element->SetDirection(c.direction, c.magnitude);
    EXPECT_TRUE(Near2(element->StickPosition(), c.knob)) << c.magnitude;
  }
}

TEST_F(StickTest, FixedStickPointsFromItsCentreTowardTheFingerAndStaysOnTheRim) {
  auto* fixed = MakeController<CommonInputUiControllerFixed>();
  EXPECT_TRUE(Near2(fixed->ControllerPosition(), Screen({200, 300})));
  EXPECT_FALSE(fixed->IsInputPressed());
  EXPECT_EQ(element->StickPosition(), glm::vec2(0));

  Down(Screen({250, 300}));  // 50 units right of the centre
  SendStart();
  EXPECT_TRUE(fixed->IsInputPressed());
  // The knob moves on the press itself, before any drag report. The finger is 100 pixels from the
  // centre, but the offset is in canvas units, hence 50.
  EXPECT_TRUE(Near2(element->StickPosition(), {50, 0}));

  Move(Screen({200, 300 + 200}));  // twice the rim's distance straight up: on the rim
  EXPECT_TRUE(Near2(element->StickPosition(), {0, 100}));
  // (1500, -2000) is 2500 units long, so its direction is (0.6, -0.8) and the knob stops on the
  // rim at (60, -80).
  Move(Screen({200 + 1500, 300 - 2000}));
  EXPECT_TRUE(Near2(element->StickPosition(), {60, -80}));

  SendEnd();
  EXPECT_FALSE(fixed->IsInputPressed());
  EXPECT_EQ(element->StickPosition(), glm::vec2(0)) << "released: back to the centre";
  EXPECT_TRUE(element->GetNode().ActiveSelf()) << "the fixed stick is always shown";
}

TEST_F(StickTest, HidingTheScreenMidDragReleasesTheStick) {
  auto* fixed = MakeController<CommonInputUiControllerFixed>();
  Down(Screen({250, 300}));
  SendStart();
  // No end event is sent. Hiding has to release the stick by itself, or it would come back with
  // the knob still off centre.
  fixed->Hide();
  EXPECT_FALSE(fixed->IsInputPressed());
  EXPECT_EQ(element->StickPosition(), glm::vec2(0));
  Move(Screen({300, 300}));
  EXPECT_EQ(element->StickPosition(), glm::vec2(0)) << "no longer listening";
}

TEST_F(StickTest, FloatingStickJumpsToThePressAndHidesWhenAsked) {
  struct Case {
    bool shouldHide;
  };
  // Both rounds share one stick and one reader, so each has to leave them released and unused for
  // the next.
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.shouldHide);
    auto* floating = world.CreateNode("Controller")->AddComponent<CommonInputUiControllerFloating>();
    floating->SetContent(element, reader);
    floating->SetShouldHide(c.shouldHide);
    floating->Create();
    floating->Show();
    EXPECT_EQ(element->GetNode().ActiveSelf(), !c.shouldHide);

    Down(Screen({400, 500}));
    SendStart();
    EXPECT_TRUE(element->GetNode().ActiveSelf());
    EXPECT_TRUE(Near2(stickRect->CanvasRect().Center(), {400, 500})) << "centred on the press";
    EXPECT_TRUE(Near2(floating->ControllerPosition(), Screen({400, 500})));
    EXPECT_EQ(element->StickPosition(), glm::vec2(0));

    Move(Screen({400 - 60, 500}));
    EXPECT_TRUE(Near2(element->StickPosition(), {-60, 0}));
    Move(Screen({400, 500 - 500}));
    EXPECT_TRUE(Near2(element->StickPosition(), {0, -100}));

    SendEnd();
    Up(Screen({400, 0}));
    EXPECT_FALSE(floating->IsInputPressed());
    // The release hides the stick again only if the controller was asked to hide it, which matches
    // its state before the press.
    EXPECT_EQ(element->GetNode().ActiveSelf(), !c.shouldHide);
    floating->Hide();
    // Removes this round's controller, so that the next one alone drives the shared stick.
    world.Destroy(&floating->GetNode());
    world.Step(0.0f);
  }
}

// --- an element hidden while the finger is down ---

class SwitchableTest : public InputReaderTest {
 protected:
  SwitchableTest() {
    root = world.CreateNode("Hint");
    // Sits on a node of its own, apart from the hint it switches, so hiding the hint does not
    // deactivate the component that counts the delay.
    switchable = world.CreateNode("Switchable")->AddComponent<SwitchableByInputUiElement>();
  }
  eng::Node* root = nullptr;
  SwitchableByInputUiElement* switchable = nullptr;
};

TEST_F(SwitchableTest, ShownOnShowAsConfigured) {
  for (bool showOnDefault : {true, false}) {
    switchable->SetContent(root, reader, 0.5f, showOnDefault);
    switchable->Show();
    EXPECT_EQ(root->ActiveSelf(), showOnDefault);
    switchable->Hide();
  }
}

TEST_F(SwitchableTest, HidesWhileTheFingerIsDownAndReturnsAfterTheDelay) {
  switchable->SetContent(root, reader, 0.5f, true);
  switchable->Show();
  Down({100, 100});
  SendStart();
  EXPECT_FALSE(root->ActiveSelf());
  SendEnd();
  EXPECT_TRUE(switchable->IsWaitingToShow());
  world.Step(20, 0.02f);  // 0.4 s
  EXPECT_FALSE(root->ActiveSelf());
  // Ten more steps make 0.6 s since the release, past the 0.5 s delay.
  world.Step(10, 0.02f);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_FALSE(switchable->IsWaitingToShow());

  // A new press during the wait cancels the pending show.
  SendStart();
  SendEnd();
  world.Step(10, 0.02f);
  SendStart();
  // The earlier release would have shown the hint 0.3 s into this wait. It stays hidden for the
  // whole second because the finger is down again.
  world.Step(50, 0.02f);
  EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(SwitchableTest, HidingNeverShowsTheElementLater) {
  switchable->SetContent(root, reader, 0.2f, true);
  for (bool releasedFirst : {true, false}) {
    SCOPED_TRACE(releasedFirst);
    switchable->Show();
    SendStart();
    // With the release first, a show is already pending when Hide runs and must be cancelled.
    // Without it, the release comes from the reader being disposed during Hide.
    if (releasedFirst) SendEnd();
    switchable->Hide();  // the reader's own release on dispose starts no timer either
    EXPECT_FALSE(switchable->IsWaitingToShow());
    // 0.6 s is three times the delay, enough for a timer left running to show the element.
    world.Step(30, 0.02f);
    EXPECT_FALSE(root->ActiveSelf());
  }
}

}  // namespace
}  // namespace game
