/*
 * Checks how touch, script and keyboard input become the two axis values that steer the crowd. In
 * the touch tests the finger goes down first and the start event follows, because the start takes
 * the finger's position as the reference point; each physics step then turns the drag from that
 * point into an angle and a speed. The early fixtures raise the start and end events by hand,
 * while the last one lets a real press on a UI area send them, with the game state deciding
 * whether that area is active. Handlers and tests meet on one shared event bus.
 */
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameStateManager.h"
#include "game/core/GameStateSwitchable.h"
#include "game/crowd/ButtonPointerListener.h"
#include "game/crowd/CustomInputHandler.h"
#include "game/crowd/DirectionInfo.h"
#include "game/crowd/MobileInputHandler.h"
#include "game/crowd/PcInputHandler.h"
#include "tests/game/crowd/InputTestWorld.h"

namespace game {
namespace {

// A touch handler with its control point, and a count of the times it reports the end of dragging,
// including reports made while nothing was being dragged.
class MobileInputTest : public testing::InputTest {
 protected:
  MobileInputTest() {
    controlPoint = world.CreateNode("MainPoint");
    eng::Node* node = world.CreateNode("Input");
    // The node stays inactive until the control point and the subscription are in place, so the
    // handler is first enabled with both of them set.
    node->SetActive(false);
    handler = node->AddComponent<MobileInputHandler>();
    handler->SetControlPoint(controlPoint);
    endSubscription = handler->OnDraggingEnd.Add([this] { ++draggingEnds; });
    node->SetActive(true);
  }
  // Ends before the world goes, whose teardown still stops the drag.
  eng::Subscription endSubscription;

  MobileInputHandler* handler = nullptr;
  eng::Node* controlPoint = nullptr;
  int draggingEnds = 0;
};

TEST_F(MobileInputTest, EnablingMeasuresTheScreenAndListensToTheDragKeys) {
  // Both limits are shares of the screen's width: 200 px and 25 px on this test screen.
  EXPECT_FLOAT_EQ(handler->MinMagnitude(), 0.2f * ScreenSize.x);
  EXPECT_FLOAT_EQ(handler->DeadZone(), 0.025f * ScreenSize.x);
  auto& bus = EventsManager::Instance();
  EXPECT_EQ(bus.SubscriptionCount(EventKeys::GameDraggingStart), 1u);
  EXPECT_EQ(bus.SubscriptionCount(EventKeys::GameDraggingEnd), 1u);
  // Disabling drops both subscriptions, and enabling again brings the count back to exactly 1. A
  // second subscription would make the handler react twice to one press.
  handler->SetEnabled(false);
  EXPECT_EQ(bus.SubscriptionCount(EventKeys::GameDraggingStart), 0u);
  EXPECT_EQ(bus.SubscriptionCount(EventKeys::GameDraggingEnd), 0u);
  handler->SetEnabled(true);
  EXPECT_EQ(bus.SubscriptionCount(EventKeys::GameDraggingStart), 1u);

  // A screen that changes size later (the window's real size, a rotation) counts from the
  // next press on.
  eng::UiScreen::SetSize({540, 960});
  Down({100, 100});
  SendStart();
  // The handler was enabled on the wider screen and has stayed enabled since, so the new limits,
  // 108 px and 13.5 px, come from the start of the drag.
  EXPECT_FLOAT_EQ(handler->MinMagnitude(), 0.2f * 540.0f);
  EXPECT_FLOAT_EQ(handler->DeadZone(), 0.025f * 540.0f);
}

// The worked example: the crowd faces world +z (the screen's up) and the finger moves to the
// right of the reference point, so the turn is +90 degrees (toward world +x).
TEST_F(MobileInputTest, FingerToTheRightOfACrowdFacingForwardTurnsItNinetyDegrees) {
  Down({500, 500});
  SendStart();
  Move({600, 500});
  EXPECT_TRUE(handler->IsControlInputActive());
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 90.0f);
  // The vertical axis is the speed. It is 1 during a drag however far the finger has moved, and
  // the distance does not scale it.
  EXPECT_FLOAT_EQ(handler->VerticalAxis(), 1.0f);
  // The direction record follows the signs of the axes: +90 gives Right and +1 gives Up.
  EXPECT_EQ(handler->CurrentDirection(), (DirectionInfo{Direction::Up, Direction::Right}));
  EXPECT_TRUE(handler->IsControlXInputActive());
  EXPECT_TRUE(handler->IsControlYInputActive());
}

TEST_F(MobileInputTest, TurnAngleByFacingAndDrag) {
  struct Case {
    const char* name;
    float facingYaw;  // degrees about world up; 0 faces +z
    glm::vec2 move;   // finger movement in screen pixels (y up)
    float angle;
  };
  // The angle is the drag's heading minus the facing's, both measured clockwise from screen up.
  // Facing +x is a heading of 90: a drag to the right is 90 - 90 = 0, and a drag up is 0 - 90 =
  // -90. Each drag is shorter than 200 px, the longest being 150, so the reference point stays at
  // (500, 500).
  const Case cases[] = {
      {"drag along the facing", 0, {0, 100}, 0},
      {"drag right of forward", 0, {100, 0}, 90},
      {"drag left of forward", 0, {-100, 0}, -90},
      {"drag straight against the facing", 0, {0, -100}, 180},
      {"drag up and right", 0, {100, 100}, 45},
      {"drag down and left", 0, {-100, -100}, -135},
      {"facing +x, drag right", 90, {150, 0}, 0},
      {"facing +x, drag up", 90, {0, 150}, -90},
      {"facing -z, drag right", 180, {100, 0}, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controlPoint->SetEulerAngles({0, c.facingYaw, 0});
    Down({500, 500});
    SendStart();
    Move(glm::vec2(500, 500) + c.move);
    EXPECT_NEAR(handler->HorizontalAxis(), c.angle, 1e-3f);
    EXPECT_FLOAT_EQ(handler->VerticalAxis(), 1.0f);
    // Ends the drag and lifts the finger before the next row, so that every row starts with a
    // fresh reference point at (500, 500).
    SendEnd();
    Up(glm::vec2(500, 500) + c.move);
  }
  // The facing's tilt does not matter, only its heading on the ground.
  controlPoint->SetEulerAngles({-40, 0, 0});
  Down({500, 500});
  SendStart();
  Move({600, 500});
  EXPECT_NEAR(handler->HorizontalAxis(), 90.0f, 1e-3f);
}

TEST_F(MobileInputTest, PressingWithoutMovingRunsStraightAheadAtFullSpeed) {
  Down({300, 400});
  SendStart();
  EXPECT_TRUE(handler->IsDragging());
  EXPECT_FLOAT_EQ(handler->VerticalAxis(), 0.0f) << "the direction waits for the next physics step";
  // The start event sets the dragging flag and the reference point but leaves the axes alone. They
  // are written in the physics step that this frame runs.
  Frame();
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 0.0f);
  EXPECT_FLOAT_EQ(handler->VerticalAxis(), 1.0f);
  EXPECT_EQ(handler->CurrentDirection(), (DirectionInfo{Direction::Up, Direction::None}));
  // The X check looks at the turn, which is 0 while running straight on, so it is false although
  // the finger is down and steering.
  EXPECT_FALSE(handler->IsControlXInputActive());
  EXPECT_TRUE(handler->IsControlYInputActive());
}

// A finger never holds perfectly still: a drag of a pixel or two has an angle that points
// anywhere, straight back included. Within the dead zone (25 px here) the crowd runs on as it
// faces; beyond it the turn is the full angle toward the finger.
TEST_F(MobileInputTest, ADragInsideTheDeadZoneDoesNotTurnTheCrowd) {
  struct Case {
    const char* name;
    glm::vec2 move;
    float angle;
  };
  // The limit itself counts as a drag: 24.9 px is ignored, while exactly 25 px turns the crowd.
  // The diagonal row is about 2.8 px long, well inside.
  const Case cases[] = {
      {"one pixel back", {0, -1}, 0},
      {"two pixels back and left", {-2, -2}, 0},
      {"one pixel right", {1, 0}, 0},
      {"just inside, straight back", {0, -24.9f}, 0},
      {"at the edge, straight back", {0, -25}, 180},
      {"beyond, to the right", {26, 0}, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Down({500, 500});
    SendStart();
    Move(glm::vec2(500, 500) + c.move);
    EXPECT_NEAR(handler->HorizontalAxis(), c.angle, 1e-3f);
    EXPECT_FLOAT_EQ(handler->VerticalAxis(), 1.0f) << "the crowd runs on at full speed";
    SendEnd();
    Up(glm::vec2(500, 500) + c.move);
  }

  // Back inside the dead zone after a turn: no further turn.
  Down({500, 500});
  SendStart();
  Move({600, 500});
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 90.0f);
  // The drag is measured from the reference point, not from the last finger position. (1, -1) is
  // about 1.4 px, so the turn drops to 0 instead of keeping the earlier 90.
  Move({501, 499});
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 0.0f);
  SendEnd();
  Up({501, 499});

  // Content may turn the dead zone off: then every drag counts.
  handler->SetDeadZoneCoefficient(0.0f);
  Down({500, 500});
  SendStart();
  Move({500, 499});
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 180.0f);
}

TEST_F(MobileInputTest, TheReferencePointJumpsToTheFingerOnceItTravelsAFifthOfTheScreen) {
  Down({500, 500});
  SendStart();
  Move({500 + 150, 500});  // less than 200 px: the reference stays
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 90.0f);
  EXPECT_EQ(handler->ReferencePoint(), glm::vec3(500, 500, 0));
  Move({500 + 200, 500});  // exactly 200 px is not more than the limit
  EXPECT_EQ(handler->ReferencePoint(), glm::vec3(500, 500, 0));
  // Within one step the turn is worked out first, against the old reference point, and the
  // reference moves afterwards. In the other order this step would see a drag of length 0 and lose
  // the turn.
  Move({500 + 201, 500});
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 90.0f) << "this step still turns toward the finger";
  EXPECT_EQ(handler->ReferencePoint(), glm::vec3(701, 500, 0));
  Frame();
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 0.0f) << "no drag from the new reference";
  EXPECT_FLOAT_EQ(handler->VerticalAxis(), 1.0f);
  // Measured from the new reference (701, 500) this is (-1, -1), inside the dead zone. The next
  // move is 50 px straight down from it, hence 180.
  Move({700, 499});
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 0.0f) << "a tremor at the new reference does not turn";
  Move({701, 450});
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 180.0f);
}

TEST_F(MobileInputTest, ASecondStartDuringADragMovesTheReferenceToTheFinger) {
  Down({500, 500});
  SendStart();
  Move({600, 500});
  // The finger was not lifted. The repeated start moves the reference point at once, but the axes
  // keep their last values until a physics step recalculates them.
  SendStart();
  EXPECT_EQ(handler->ReferencePoint(), glm::vec3(600, 500, 0));
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 90.0f) << "kept until the next step";
  Frame();
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 0.0f);
}

TEST_F(MobileInputTest, ReleaseStopsTheCrowd) {
  Down({500, 500});
  SendStart();
  Move({600, 600});
  // The end event alone ends the drag, although the finger is still on the screen. The axes are
  // cleared inside the event, with no physics step needed before the checks.
  SendEnd();
  EXPECT_FALSE(handler->IsDragging());
  EXPECT_FALSE(handler->IsControlInputActive());
  EXPECT_EQ(handler->HorizontalAxis(), 0.0f);
  EXPECT_EQ(handler->VerticalAxis(), 0.0f);
  EXPECT_TRUE(handler->CurrentDirection().IsEmpty());
  EXPECT_EQ(draggingEnds, 1);
  Move({800, 900});  // the finger moving after the release steers nothing
  EXPECT_EQ(handler->VerticalAxis(), 0.0f);
  // Leaving dragging always reports, also when already idle.
  SendEnd();
  handler->StopDragging();
  // One report from the release above, one from the repeated end event and one from the direct
  // StopDragging call.
  EXPECT_EQ(draggingEnds, 3);
}

TEST_F(MobileInputTest, DisablingMidDragStopsTheCrowdAtOnce) {
  Down({500, 500});
  SendStart();
  Move({600, 500});
  // Disabling acts like a release: it reports the end and clears the axes immediately. Without
  // that the crowd would run on with the last values.
  handler->SetEnabled(false);
  EXPECT_EQ(draggingEnds, 1);
  EXPECT_FALSE(handler->IsDragging());
  EXPECT_EQ(handler->VerticalAxis(), 0.0f);
  // Presses while control is taken away are not heard, and enabling again does not bring
  // back the old drag.
  SendStart();
  Move({700, 500});
  EXPECT_FALSE(handler->IsDragging());
  handler->SetEnabled(true);
  // The finger is still down in this frame, yet steering needs a new start event, not just a held
  // finger.
  Frame();
  EXPECT_FALSE(handler->IsDragging());
  EXPECT_EQ(handler->VerticalAxis(), 0.0f);
}

TEST_F(MobileInputTest, AMissingControlPointIsReportedOnceAndTurnsAgainstWorldForward) {
  // With no control point there is no facing to read, so the angle is taken against world +z, and
  // a drag to the right gives 90.
  handler->SetControlPoint(nullptr);
  eng::LogCapture log;
  Down({500, 500});
  SendStart();
  Move({600, 500});
  // A second move runs a second step without a control point, which would log a second error if
  // the report were repeated at each step.
  Move({650, 500});
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 90.0f);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no control point"));
}

TEST(MobileInputHandlerMath, TurnAngleOfDegenerateVectors) {
  // A vector of length zero has no heading, so the result is defined as 0 whichever of the two is
  // empty. Dividing by its length would give NaN.
  EXPECT_EQ(MobileInputHandler::TurnAngle({0, 0}, {0, 1}), 0.0f);
  EXPECT_EQ(MobileInputHandler::TurnAngle({1, 0}, {0, 0}), 0.0f);
  // Tiny and huge drags give the same angle as ordinary ones.
  EXPECT_NEAR(MobileInputHandler::TurnAngle({1e-4f, 0}, {0, 1}), 90.0f, 1e-3f);
  // The drag is the first argument and the facing the second. Length plays no part here: the dead
  // zone is not applied by this function, so even a drag of 0.0001 px has its full angle.
  EXPECT_NEAR(MobileInputHandler::TurnAngle({1e7f, 1e7f}, {0, 1}), 45.0f, 1e-3f);
}

// --- the scripted handler ---

using ScriptedAndKeyboardInputTest = testing::InputTest;

TEST_F(ScriptedAndKeyboardInputTest, CustomHandlerIsSteeredByItsOwnerOnly) {
  eng::Node* node = world.CreateNode("Custom");
  auto* custom = node->AddComponent<CustomInputHandler>();
  EXPECT_FALSE(custom->IsAutoControl());
  // This handler does not listen to the drag keys, which is why the press, start event and move
  // below leave it untouched.
  EXPECT_EQ(EventsManager::Instance().SubscriptionCount(EventKeys::GameDraggingStart), 0u);
  Down({500, 500});
  SendStart();
  Move({600, 500});
  EXPECT_FALSE(custom->IsDragging());
  EXPECT_EQ(custom->HorizontalAxis(), 0.0f);
  EXPECT_EQ(custom->VerticalAxis(), 0.0f);

  // x is the turn in degrees and y the speed. The owner sets them directly, and the next step
  // copies them to the axes.
  custom->TargetDirection = {-30.0f, 1.0f};
  Frame();
  EXPECT_EQ(custom->HorizontalAxis(), -30.0f);
  EXPECT_EQ(custom->VerticalAxis(), 1.0f);
  EXPECT_EQ(custom->CurrentDirection(), (DirectionInfo{Direction::Up, Direction::Left}));
  int ends = 0;
  eng::Subscription heard = custom->OnDraggingEnd.Add([&] { ++ends; });
  // Switching the node off reports an end of dragging even though no drag was running.
  node->SetActive(false);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(custom->TargetDirection, glm::vec2(-30.0f, 1.0f)) << "its owner's value stays";
}

// --- the keyboard handler ---

TEST_F(ScriptedAndKeyboardInputTest, KeyboardAxesAndActions) {
  eng::Node* node = world.CreateNode("Keyboard");
  auto* pc = node->AddComponent<PcInputHandler>();
  std::vector<std::string> actions;
  eng::Subscription jumped = pc->SubscribeOnJumpEvent([&] { actions.push_back("jump"); });
  eng::Subscription fired = pc->SubscribeOnFireEvent([&] { actions.push_back("fire"); });
  eng::Subscription throwSub = pc->SubscribeOnThrowObstacleEvent([&] { actions.push_back("throw"); });

  Frame();
  EXPECT_FALSE(pc->IsControlInputActive());
  EXPECT_TRUE(pc->CurrentDirection().IsEmpty());
  EXPECT_EQ(pc->InputHeight(), 0.0f);

  // The keyboard's horizontal axis is a plain -1 to 1 value, where the touch handler gives
  // degrees, so a held Right key reads 1 and not 90.
  input->Inject().KeyDown(eng::Key::Right);
  Frame();
  EXPECT_EQ(pc->HorizontalAxis(), 1.0f);
  EXPECT_TRUE(pc->IsControlInputActive());
  EXPECT_TRUE(pc->IsControlXInputActive());
  EXPECT_FALSE(pc->IsControlYInputActive());
  EXPECT_EQ(pc->CurrentDirection(), (DirectionInfo{Direction::None, Direction::Right}));
  input->Inject().KeyUp(eng::Key::Right).KeyDown(eng::Key::Down);
  Frame();
  EXPECT_EQ(pc->VerticalAxis(), -1.0f);
  EXPECT_EQ(pc->CurrentDirection(), (DirectionInfo{Direction::Down, Direction::None}));
  input->Inject().KeyUp(eng::Key::Down);

  // Pressed in one frame: raised in the fixed order, once each, however long held.
  input->Inject().KeyDown(eng::Key::Q).KeyDown(eng::Key::E).KeyDown(eng::Key::Space);
  // The keys stay down for three frames. Raising an action for as long as its key is held would
  // list each of them several times.
  Frame(3);
  EXPECT_EQ(actions, (std::vector<std::string>{"jump", "fire", "throw"}));

  // A tap in a frame that runs no physics step is raised at the next step.
  actions.clear();
  // The keys have to come up first, or the next KeyDown of E would not count as a new press.
  input->Inject().KeyUp(eng::Key::Q).KeyUp(eng::Key::E).KeyUp(eng::Key::Space);
  Frame();
  input->Inject().KeyDown(eng::Key::E);
  // Two quarter steps add up to half a fixed step, so E goes down and up again before any physics
  // step runs. The press has to be remembered until then, because reading the key at the step
  // would find it released.
  world.Step(world.GetClock().fixedStep * 0.25f);
  input->Inject().KeyUp(eng::Key::E);
  world.Step(world.GetClock().fixedStep * 0.25f);
  EXPECT_TRUE(actions.empty());
  Frame(2);
  EXPECT_EQ(actions, (std::vector<std::string>{"fire"}));

  // Unsubscribed handlers hear nothing.
  actions.clear();
  // These calls raise the events directly, without a key or a physics step. The throw subscription
  // is gone while the jump one still holds, so one entry is expected.
  pc->UnsubscribeOnThrowObstacleEvent(throwSub);
  pc->ThrowObstacle();
  pc->Jump();
  EXPECT_EQ(actions, (std::vector<std::string>{"jump"}));
}

// --- direction records ---

TEST(DirectionInfoTest, EmptyAndInverted) {
  struct Case {
    Direction before;
    Direction horizontalAfter;  // InvertHorizontalDirection
    Direction verticalAfter;    // InvertVerticalDirection
  };
  // One value of each pair is the special case: Left becomes Right and everything else becomes
  // Left; Down becomes Up and everything else becomes Down. None is therefore not kept: it turns
  // into Left and Down.
  for (Case c : {Case{Direction::None, Direction::Left, Direction::Down},
                 Case{Direction::Left, Direction::Right, Direction::Down},
                 Case{Direction::Right, Direction::Left, Direction::Down},
                 Case{Direction::Down, Direction::Left, Direction::Up},
                 Case{Direction::Up, Direction::Left, Direction::Down}}) {
    SCOPED_TRACE(static_cast<int>(c.before));
    // The same value goes into both fields, so each inversion is also tried with a value from the
    // other axis, such as Up in the horizontal field.
    DirectionInfo info{c.before, c.before};
    info.InvertHorizontalDirection();
    info.InvertVerticalDirection();
    EXPECT_EQ(info.HorizontalDirection, c.horizontalAfter);
    EXPECT_EQ(info.VerticalDirection, c.verticalAfter);
  }
  DirectionInfo info{Direction::Up, Direction::Left};
  EXPECT_FALSE(info.IsEmpty());
  info.SetEmpty();
  EXPECT_TRUE(info.IsEmpty());
  // 4e-45 is only a few times the smallest positive float. Values this close to zero count as no
  // direction, whatever their sign.
  EXPECT_EQ(InputUtils::GetDirection(Axis::X, 4e-45f), Direction::None);
  EXPECT_EQ(InputUtils::GetDirection(Axis::Y, -4e-45f), Direction::None);
}

// --- the whole path: a press on the game screen's drag area ---

class DragAreaTest : public testing::InputTest {
 protected:
  // Builds a game screen with a drag area that is active in the Game state, and a touch handler
  // that is linked to it by nothing but the two event keys.
  DragAreaTest() {
    world.GetOrAddSystem<eng::UiSystem>();
    eng::Node* canvas = world.CreateNode("GameScreen");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::UiRaycaster>();
    switcher = canvas->AddComponent<GameStateSwitchableController>();
    area = world.CreateNode("DragArea", canvas);
    auto* rect = area->AddComponent<eng::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the area over the whole canvas, so a
    // press anywhere on the screen lands on it.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    area->AddComponent<eng::Image>();
    listener = area->AddComponent<ButtonPointerListener>();
    listener->SetKeys(std::string(EventKeys::GameDraggingStart), std::string(EventKeys::GameDraggingEnd));
    area->AddComponent<GameStateSwitchableUiElement>()->SetActiveStates({GameState::Game});
    switcher->Create();
    switcher->Show();

    controlPoint = world.CreateNode("MainPoint");
    handler = world.CreateNode("Input")->AddComponent<MobileInputHandler>();
    handler->SetControlPoint(controlPoint);
    endSubscription = handler->OnDraggingEnd.Add([this] { ++draggingEnds; });
  }
  eng::Subscription endSubscription;

  GameStateSwitchableController* switcher = nullptr;
  eng::Node* area = nullptr;
  ButtonPointerListener* listener = nullptr;
  eng::Node* controlPoint = nullptr;
  MobileInputHandler* handler = nullptr;
  int draggingEnds = 0;
};

TEST_F(DragAreaTest, APressOnTheDragAreaSteersAndItsReleaseStops) {
  // The area is active in this state alone, so the state has to be set before the press.
  GameStateManager::Instance().SetGameState(GameState::Game);
  ASSERT_TRUE(area->ActiveInHierarchy());
  Down({500, 500});
  EXPECT_TRUE(listener->IsPressed());
  EXPECT_TRUE(handler->IsDragging());
  EXPECT_EQ(handler->ReferencePoint(), glm::vec3(500, 500, 0));
  // 100 px straight down, against a main point that faces screen up, is a turn of 180.
  Move({500, 400});
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 180.0f);
  EXPECT_FLOAT_EQ(handler->VerticalAxis(), 1.0f);
  Up({500, 400});
  EXPECT_FALSE(handler->IsDragging());
  EXPECT_EQ(handler->VerticalAxis(), 0.0f);
  EXPECT_EQ(draggingEnds, 1);
}

TEST_F(DragAreaTest, APressOutsideTheGameStateDoesNotSteer) {
  GameStateManager::Instance().SetGameState(GameState::Menu);
  ASSERT_FALSE(area->ActiveInHierarchy());
  Down({500, 500});
  Move({600, 500});
  EXPECT_FALSE(handler->IsDragging());
  EXPECT_EQ(handler->VerticalAxis(), 0.0f);
  Up({600, 500});
  EXPECT_EQ(draggingEnds, 0);

  // The state changes while the finger is held on the area: the press ends with it.
  GameStateManager::Instance().SetGameState(GameState::Game);
  Down({500, 500});
  Move({600, 500});
  ASSERT_TRUE(handler->IsDragging());
  // Leaving the Game state deactivates the area under the finger. Its listener then sends the end
  // event itself, since a release can no longer reach it and the crowd would otherwise keep
  // running.
  GameStateManager::Instance().SetGameState(GameState::Finish);
  EXPECT_FALSE(handler->IsDragging());
  EXPECT_EQ(draggingEnds, 1);
  Move({700, 500});
  Up({700, 500});
  EXPECT_FALSE(handler->IsDragging());
  EXPECT_EQ(draggingEnds, 1) << "the release after the area went away sends nothing more";
}

}  // namespace
}  // namespace game
