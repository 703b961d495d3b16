/*
 * Steps a CameraController through a test world in small fixed frames and compares its offsets,
 * camera pose and callbacks with worked values. Motion has two stages: a switch blends the target
 * offsets over its duration, and the camera then chases target plus offset with exponential
 * smoothing. Offsets can therefore be checked tightly during a blend, while the camera's own
 * position needs extra frames to catch up. Most tests build settings with MakeInfo, let
 * MakeSettled run out the waking blend, then switch and step. The last test compares the rotation
 * helpers with the engine's nodes.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraMath.h"
#include "game/camera/CameraSettings.h"
#include "game/camera/CameraTypes.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

constexpr float Dt = 0.01f;  // 100 frames a second: easy to count durations in

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  // A NaN in the actual position makes the distance NaN, which fails the comparison below and so
  // reports a failure.
  float distance = glm::length(actual - expected);
  if (distance <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << distance
                                       << " from (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Angle between two rotations, degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 45, so 90
  // degrees. The absolute value is there because q and -q are the same rotation, and the cap at 1
  // keeps rounding from handing acos a value outside its domain.
  float d = std::min(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

// Fields not set here keep CameraInfo's defaults. At 0.01 s a frame, the default duration is 100
// frames, and a speed of 5 closes a twentieth of the remaining gap each frame.
CameraInfo MakeInfo(std::string type, glm::vec3 offset, glm::vec3 angle = {0, 0, 0}, float duration = 1.0f) {
  CameraInfo info;
  info.Type = std::move(type);
  info.PositionOffset = offset;
  info.Angle = angle;
  info.FollowSpeed = 5.0f;
  info.LookSpeed = 5.0f;
  info.switchDuration = duration;
  return info;
}

// Holds the target that the controllers follow, at the origin until a test moves it. Tests that
// loop over cases reuse the same world, clock and target, so each pass has to undo what it
// changed.
class CameraControllerTest : public testing::CoreTest {
 protected:
  CameraControllerTest() {
    world.GetClock().maxFrameStep = 1.0f;
    target = world.CreateNode("Target");
  }

  // A controller on an inactive node, so its content is in place when it wakes.
  CameraController* Make(std::vector<CameraInfo> infos, std::string defaultType, eng::Node* defaultTarget) {
    eng::Node* node = world.CreateNode("CameraController");
    node->SetActive(false);
    auto* controller = node->AddComponent<CameraController>();
    controller->SetCameraInfos(std::move(infos));
    controller->SetDefaults(std::move(defaultType), defaultTarget);
    node->SetActive(true);
    return controller;
  }

  // Default setting "A", settled: the offsets have reached A's values.
  CameraController* MakeSettled(std::vector<CameraInfo> infos) {
    CameraController* c = Make(std::move(infos), "A", target);
    // With MakeInfo's defaults the blend takes 100 frames; the other 300 shrink the remaining lag
    // by 0.95 to the power 300, to less than a millionth.
    world.Step(400, Dt);  // the blend, then the smoothing's lag dies out
    return c;
  }

  eng::Node* target = nullptr;
};

TEST_F(CameraControllerTest, APlacedCameraStaysThereAndTheNextSwitchGlidesFromIt) {
  CameraController* c = MakeSettled({MakeInfo("A", {0, 10, -10}, {45, 0, 0}), MakeInfo("B", {0, 5, -5}, {30, 0, 0})});
  eng::Node* camera = &c->GetNode();
  glm::quat placed = glm::quat(glm::radians(glm::vec3(10, 90, 0)));
  // PlaceAt has to move the pose being chased as well as the camera. If A's pose were still the
  // goal, five frames at speed 5 would cover about 23 percent of the 23 units back to it.
  c->PlaceAt({20, 3, 0}, placed);
  world.Step(5, Dt);  // it chases the placed pose, so it does not drift back to A's
  EXPECT_TRUE(Near(camera->Position(), {20, 3, 0}, 1e-3f));
  EXPECT_LT(AngleBetween(camera->Rotation(), placed), 0.1f);

  c->SetNewCameraInfo("B");
  world.Step(10, Dt);
  // B's place is about 20.7 units away, so a camera that jumped there would break this limit by
  // far.
  EXPECT_LT(glm::length(camera->Position() - glm::vec3(20, 3, 0)), 5.0f);  // on its way, no jump
  world.Step(400, Dt);
  EXPECT_TRUE(Near(camera->Position(), {0, 5, -5}, 0.01f));
  EXPECT_LT(AngleBetween(camera->Rotation(), glm::quat(glm::radians(glm::vec3(30, 0, 0)))), 0.5f);
}

TEST_F(CameraControllerTest, WakingTakesTheDefaultSettingAndBlendsFromWhereTheCameraStands) {
  eng::Node* node = world.CreateNode("CameraController");
  node->SetActive(false);
  node->SetPosition({3, 4, 5});
  auto* c = node->AddComponent<CameraController>();
  c->SetCameraInfos({MakeInfo("A", {0, 10, -10}, {45, 0, 0})});
  c->SetDefaults("A", target);
  // Set before the node wakes, because waking turns the camera's place into a starting offset from
  // the target: (3, 4, 5) - (1, 0, 1) = (2, 4, 4). The blend from there ends at (0, 10, -10),
  // which puts the camera at (1, 10, -9).
  target->SetPosition({1, 0, 1});
  node->SetActive(true);

  ASSERT_NE(c->CurrentCamera(), nullptr) << "a node without a camera gets one";
  EXPECT_EQ(&c->CurrentCamera()->GetNode(), node);
  ASSERT_NE(c->CurrentCameraInfo(), nullptr);
  EXPECT_EQ(c->CurrentCameraInfo()->Type, "A");
  EXPECT_EQ(c->CurrentTarget(), target);
  EXPECT_TRUE(Near(c->TargetPositionOffset(), glm::vec3(2, 4, 4), 1e-5f));
  EXPECT_TRUE(c->IsSwitching());

  world.Step(400, Dt);
  EXPECT_FALSE(c->IsSwitching());
  EXPECT_TRUE(Near(c->TargetPositionOffset(), glm::vec3(0, 10, -10), 1e-4f));
  EXPECT_TRUE(Near(node->Position(), glm::vec3(1, 10, -9), 0.05f));
  EXPECT_LT(AngleBetween(node->Rotation(), CameraMath::QuatFromEuler({45, 0, 0})), 0.5f);
}

TEST_F(CameraControllerTest, AnExistingCameraBelowTheControllerIsUsed) {
  eng::Node* node = world.CreateNode("CameraController");
  node->SetActive(false);
  // The child camera is added before activation, since waking is when a controller that finds no
  // camera adds one to its own node.
  eng::Node* child = world.CreateNode("Main Camera", node);
  auto* camera = child->AddComponent<eng::Camera>();
  auto* c = node->AddComponent<CameraController>();
  c->SetCameraInfos({MakeInfo("A", {0, 10, -10})});
  c->SetDefaults("A", target);
  node->SetActive(true);
  EXPECT_EQ(c->CurrentCamera(), camera);
  EXPECT_EQ(node->GetComponent<eng::Camera>(), nullptr);
}

TEST_F(CameraControllerTest, SwitchingBlendsTheOffsetsOverTheDuration) {
  CameraInfo a = MakeInfo("A", {0, 10, -10}, {30, 0, 0});
  CameraInfo b = MakeInfo("B", {4, 20, 0}, {90, 0, 0}, 1.0f);
  CameraController* c = MakeSettled({a, b});
  int switched = 0, setups = 0;
  c->SetNewCameraInfo("B", [&] { ++switched; }, [&] {
    // The setup callback must come before the completion callback, which is why the order is
    // checked from inside it.
    ++setups;
    EXPECT_EQ(switched, 0);
  });
  EXPECT_EQ(setups, 1) << "the setup callback runs during the call";
  EXPECT_EQ(c->PrevCameraType(), "A");
  EXPECT_EQ(c->CurrentCameraInfo()->Type, "B");

  struct Sample {
    int frames;  // frames since the switch
    float share; // of the way from A to B, one frame's worth of tolerance
  };
  // The sample frames count from the switch, so each pass steps only the difference: 25 frames
  // three times.
  int stepped = 0;
  for (Sample s : {Sample{25, 0.25f}, Sample{50, 0.5f}, Sample{75, 0.75f}}) {
    world.Step(s.frames - stepped, Dt);
    stepped = s.frames;
    SCOPED_TRACE(s.frames);
    glm::vec3 expected = glm::mix(a.PositionOffset, b.PositionOffset, s.share);
    // A to B is (4, 10, 10), about 14.7 units long. The 2 percent tolerance is 0.29 units, while
    // one frame of the blend moves 0.147.
    EXPECT_TRUE(Near(c->TargetPositionOffset(), expected, 0.02f * glm::length(b.PositionOffset - a.PositionOffset)));
    glm::quat expectedRotation =
        CameraMath::Nlerp(CameraMath::QuatFromEuler(a.Angle), CameraMath::QuatFromEuler(b.Angle), s.share);
    EXPECT_LT(AngleBetween(c->TargetRotationOffset(), expectedRotation), 2.0f);
    EXPECT_EQ(switched, 0);
    EXPECT_TRUE(c->IsSwitching());
  }
  // Brings the count to 105 frames, just past the 100 of the blend. The 50 frames stepped at the
  // end show that the completion callback does not fire again.
  world.Step(30, Dt);
  EXPECT_EQ(switched, 1);
  EXPECT_FALSE(c->IsSwitching());
  EXPECT_TRUE(Near(c->TargetPositionOffset(), b.PositionOffset, 1e-4f));
  EXPECT_LT(AngleBetween(c->TargetRotationOffset(), CameraMath::QuatFromEuler(b.Angle)), 0.01f);
  world.Step(50, Dt);
  EXPECT_EQ(switched, 1);
}

TEST_F(CameraControllerTest, AnEasingCurveShapesTheBlend) {
  CameraInfo a = MakeInfo("A", {0, 0, 0});
  CameraInfo b = MakeInfo("B", {0, 0, 10}, {0, 0, 0}, 1.0f);
  // Holds at the start for most of the time, then jumps.
  b.SwitchPositionCurve = eng::Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.8f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  CameraController* c = MakeSettled({a, b});
  c->SetNewCameraInfo("B");
  // Half way in time lies between the two zero keys, so the offset has not moved; a linear blend
  // would already be at 5. The next 60 frames pass the end, where the curve reaches 1.
  world.Step(50, Dt);
  EXPECT_NEAR(c->TargetPositionOffset().z, 0.0f, 1e-4f);
  world.Step(60, Dt);
  EXPECT_NEAR(c->TargetPositionOffset().z, 10.0f, 1e-4f);
}

TEST_F(CameraControllerTest, AZeroDurationSwitchLandsOnTheNextFrames) {
  CameraController* c = MakeSettled({MakeInfo("A", {0, 10, -10}), MakeInfo("B", {0, 3, 0}, {20, 0, 0}, 0.0f)});
  int done = 0;
  c->SetNewCameraInfo("B", [&] { ++done; });
  // Only the offsets have landed after two frames. The camera still trails them through the follow
  // smoothing, about a tenth of the way there at speed 5, so its position is not checked.
  world.Step(2, Dt);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Near(c->TargetPositionOffset(), glm::vec3(0, 3, 0), 1e-5f));
  EXPECT_LT(AngleBetween(c->TargetRotationOffset(), CameraMath::QuatFromEuler({20, 0, 0})), 0.01f);
}

TEST_F(CameraControllerTest, AnUnknownSettingIsLoggedAndIgnored) {
  CameraController* c = MakeSettled({MakeInfo("A", {0, 10, -10}), MakeInfo("B", {0, 5, 0})});
  c->SetNewCameraInfo("B");  // a switch in progress is not disturbed either
  world.Step(10, Dt);
  glm::vec3 offset = c->TargetPositionOffset();
  eng::LogCapture log;
  int calls = 0;
  // Both callbacks raise the same counter, so it stays at 0 only if neither the setup nor the
  // completion runs for an unknown name.
  c->SetNewCameraInfo("NoSuchCamera", [&] { ++calls; }, [&] { ++calls; });
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no camera setting named 'NoSuchCamera'"));
  EXPECT_EQ(c->CurrentCameraInfo()->Type, "B");
  EXPECT_EQ(c->PrevCameraType(), "A");
  EXPECT_EQ(c->TargetPositionOffset(), offset);
  EXPECT_TRUE(c->IsSwitching());
  // With the 10 frames before the bad call this outlasts B's 100, showing that the running blend
  // still finishes.
  world.Step(150, Dt);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Near(c->TargetPositionOffset(), glm::vec3(0, 5, 0), 1e-4f));
}

TEST_F(CameraControllerTest, FollowsAMovingTarget) {
  CameraInfo a = MakeInfo("A", {0, 10, -6}, {60, 0, 0});
  a.FollowSpeed = 10.0f;
  CameraController* c = MakeSettled({a});
  eng::Node* camera = &c->CurrentCamera()->GetNode();
  ASSERT_TRUE(Near(camera->Position(), glm::vec3(0, 10, -6), 0.01f));

  // One frame of exponential smoothing: a tenth of the way at speed 10 and 0.01 s.
  target->SetPosition({5, 0, 0});
  world.Step(1, Dt);
  EXPECT_TRUE(Near(camera->Position(), glm::vec3(0.5f, 10, -6), 1e-3f));

  // A target moving steadily is trailed at a constant lag, and caught once it stops.
  glm::vec3 velocity{0, 0, 3};
  // The lag settles where the smoothing gains as much as the target moves. At 0.03 units a frame
  // and a tenth of the gap closed, that is 0.03 * 0.9 / 0.1 = 0.27 units behind, above the 0.1
  // checked below.
  for (int i = 0; i < 200; ++i) {
    target->Translate(velocity * Dt);
    world.Step(1, Dt);
  }
  glm::vec3 expected = target->Position() + glm::vec3(0, 10, -6);
  EXPECT_GT(glm::length(camera->Position() - expected), 0.1f);
  EXPECT_LT(camera->Position().z, expected.z);
  world.Step(200, Dt);
  EXPECT_TRUE(Near(camera->Position(), expected, 1e-3f));
}

TEST_F(CameraControllerTest, AMissingTargetMeansTheOrigin) {
  // A null target is a valid choice: the offset is then measured from the world origin.
  CameraController* c = Make({MakeInfo("A", {0, 10, -10})}, "A", nullptr);
  world.Step(300, Dt);
  EXPECT_TRUE(Near(c->CurrentCamera()->GetNode().Position(), glm::vec3(0, 10, -10), 0.01f));
}

TEST_F(CameraControllerTest, FollowSmoothingUsesRealOrGameTimeAsTheSettingSays) {
  for (bool unscaled : {true, false}) {
    SCOPED_TRACE(unscaled);
    CameraInfo a = MakeInfo("A", {0, 10, -10});
    a.IsUnscaleFollowTime = unscaled;
    CameraController* c = MakeSettled({a});
    eng::Node* camera = &c->CurrentCamera()->GetNode();
    // Stopped only after settling, because a game-time follow could not settle on a halted clock.
    // In 20 frames the real-time follow covers about 64 percent of the 10 units, while the
    // game-time one gets a zero step and stays exactly where it was.
    world.GetClock().timeScale = 0.0f;
    glm::vec3 before = camera->Position();
    target->SetPosition({10, 0, 0});
    world.Step(20, Dt);
    if (unscaled)
      EXPECT_GT(camera->Position().x, before.x + 1.0f);
    else
      EXPECT_FLOAT_EQ(camera->Position().x, before.x);
    // The next case settles a new controller in this same world, so the clock must run again, the
    // target must be back at the origin and the old controller gone.
    world.GetClock().timeScale = 1.0f;
    target->SetPosition({0, 0, 0});
    world.Destroy(&c->GetNode());
    world.Step(1, Dt);
  }
}

TEST_F(CameraControllerTest, SpecialSwitchValuesApplyOnlyAfterTheListedSettings) {
  struct Case {
    const char* from;
    float duration;
    float followSpeed;
  };
  // Lock is in the list of previous settings, so the switch takes 0.3 s at speed 20. Menu is not,
  // so the setting's own 1 s and speed 5 hold.
  for (Case k : {Case{"Lock", 0.3f, 20.0f}, Case{"Menu", 1.0f, 5.0f}}) {
    SCOPED_TRACE(k.from);
    CameraInfo follow = MakeInfo("Follow", {0, 10, -10}, {}, 1.0f);
    follow.SwitchSettings.PrevCameraTypes = {"Lock"};
    follow.SwitchSettings.SwitchDuration = 0.3f;
    follow.SwitchSettings.SwitchFollowSpeed = 20.0f;
    follow.SwitchSettings.SwitchLookSpeed = 30.0f;
    CameraController* c = Make({MakeInfo("Lock", {0, 1, 0}), MakeInfo("Menu", {0, 2, 0}), follow}, k.from, target);
    world.Step(150, Dt);
    int done = 0;
    c->SetNewCameraInfo("Follow", [&] { ++done; });
    EXPECT_FLOAT_EQ(c->CurrentFollowSpeed(), k.followSpeed);
    // Stops two frames before the expected end and then steps to two frames after it: 28 and 32
    // frames for Lock, 98 and 102 for Menu. Using the wrong duration would fail one of the two
    // checks.
    world.Step(static_cast<int>(k.duration * 100) - 2, Dt);
    EXPECT_EQ(done, 0);
    world.Step(4, Dt);
    EXPECT_EQ(done, 1);
    world.Step(2, Dt);
    EXPECT_FLOAT_EQ(c->CurrentFollowSpeed(), 5.0f) << "the normal speeds follow the switch";
    world.Destroy(&c->GetNode());
    world.Step(1, Dt);
  }
}

TEST_F(CameraControllerTest, SwitchingToTheCurrentSettingStartsANormalSwitchAgain) {
  CameraInfo a = MakeInfo("A", {0, 10, -10});
  // A names itself as a previous setting, so switching from A to A takes 0.2 s. The 25 frames
  // stepped below are enough for that but not for the normal 1 s.
  a.SwitchSettings.PrevCameraTypes = {"A"};
  a.SwitchSettings.SwitchDuration = 0.2f;
  CameraController* c = MakeSettled({a});
  int done = 0;
  c->SetNewCameraInfo("A", [&] { ++done; });
  EXPECT_EQ(c->PrevCameraType(), "A");
  EXPECT_TRUE(c->IsSwitching());
  world.Step(25, Dt);
  EXPECT_EQ(done, 1) << "A listed as its own previous setting takes the special duration";
}

TEST_F(CameraControllerTest, SwitchAxisMasksTheOffsetComponentsThatBlend) {
  CameraInfo a = MakeInfo("A", {4, 10, -10});
  CameraInfo b = MakeInfo("B", {6, 20, 8});
  // An axis left out of the mask blends to 0; it neither keeps A's value nor takes B's. Half way,
  // (4, 10, -10) to (0, 20, 0) is (2, 15, -5), and B's own 6 and 8 are never reached.
  b.SwitchAxis = VectorAxis::Y;
  CameraController* c = MakeSettled({a, b});
  c->SetNewCameraInfo("B");
  world.Step(50, Dt);
  glm::vec3 half = c->TargetPositionOffset();
  EXPECT_NEAR(half.x, 2.0f, 0.1f);
  EXPECT_NEAR(half.y, 15.0f, 0.25f);
  EXPECT_NEAR(half.z, -5.0f, 0.15f);
  world.Step(60, Dt);
  EXPECT_TRUE(Near(c->TargetPositionOffset(), glm::vec3(0, 20, 0), 1e-4f));
}

TEST_F(CameraControllerTest, SpeedsAfterASwitchJumpOneFrameLaterOrChangeOverTheirDuration) {
  struct Case {
    float smoothDuration;
  };
  for (Case k : {Case{0.0f}, Case{0.5f}}) {
    SCOPED_TRACE(k.smoothDuration);
    CameraInfo b = MakeInfo("B", {0, 5, 0}, {}, 0.5f);
    b.SwitchSettings.PrevCameraTypes = {"A"};
    b.SwitchSettings.SwitchDuration = 0.5f;
    b.SwitchSettings.SwitchFollowSpeed = 1.0f;
    b.SwitchSettings.SwitchLookSpeed = 1.0f;
    b.FollowSpeed = 11.0f;
    b.LookSpeed = 21.0f;
    b.SmoothSpeedsChangeDurationAfterSwitch = k.smoothDuration;
    CameraController* c = MakeSettled({MakeInfo("A", {0, 10, -10}), b});
    bool done = false;
    c->SetNewCameraInfo("B", [&] { done = true; });
    // Stops on the very frame in which the completion callback ran, so the speed checks that
    // follow see the state at the end of the switch.
    ASSERT_TRUE(world.StepUntil([&] { return done; }, 100, Dt));
    if (k.smoothDuration == 0.0f) {
      EXPECT_FLOAT_EQ(c->CurrentFollowSpeed(), 1.0f) << "still the switch speed when the switch ends";
      world.Step(1, Dt);
      EXPECT_FLOAT_EQ(c->CurrentFollowSpeed(), 11.0f);
      EXPECT_FLOAT_EQ(c->CurrentLookSpeed(), 21.0f);
    } else {
      // The change starts in the frame the switch ends.
      EXPECT_NEAR(c->CurrentFollowSpeed(), 1.0f, 0.25f);
      // With the frame already spent this is 25 of the 50 frames, half way: follow 1 + 0.5 * 10 =
      // 6, look 1 + 0.5 * 20 = 11. The 30 frames after that run past the end.
      world.Step(24, Dt);
      EXPECT_NEAR(c->CurrentFollowSpeed(), 6.0f, 0.5f);
      EXPECT_NEAR(c->CurrentLookSpeed(), 11.0f, 1.0f);
      world.Step(30, Dt);
      EXPECT_FLOAT_EQ(c->CurrentFollowSpeed(), 11.0f);
      EXPECT_FLOAT_EQ(c->CurrentLookSpeed(), 21.0f);
    }
    world.Destroy(&c->GetNode());
    world.Step(1, Dt);
  }
}

TEST_F(CameraControllerTest, EverySwitchClearsPullBackLookTargetAndLookForward) {
  for (bool force : {false, true}) {
    SCOPED_TRACE(force);
    CameraController* c = MakeSettled({MakeInfo("A", {0, 10, -10}), MakeInfo("B", {0, 5, -5})});
    eng::Node* look = world.CreateNode("Look");
    // These are set after settling, because a switch resets them. No frame is stepped between the
    // switch and the checks, so the reset must happen inside SetNewCameraInfo, on the forced path
    // as well as the blended one.
    c->SetAdditionalPositionOffset(3.0f);
    c->SetCurrentLookTarget(look);
    c->UseLookForward = true;
    c->SetUseTargetForwardForPosition(true);
    c->SetNewCameraInfo("B", {}, {}, force);
    EXPECT_FLOAT_EQ(c->AdditionalPositionOffset(), 0.0f);
    EXPECT_EQ(c->CurrentLookTarget(), nullptr);
    EXPECT_FALSE(c->UseLookForward);
    EXPECT_FALSE(c->UseTargetForwardForPosition());
    world.Destroy(&c->GetNode());
    world.Step(1, Dt);
  }
}

TEST_F(CameraControllerTest, AForcedSwitchSetsTheOffsetsAtOnceAndEndsARunningSwitch) {
  CameraController* c = MakeSettled({MakeInfo("A", {0, 10, -10}), MakeInfo("B", {0, 30, 0}), MakeInfo("C", {0, 2, -2}, {10, 0, 0})});
  int bDone = 0, cDone = 0, cSetup = 0;
  c->SetNewCameraInfo("B", [&] { ++bDone; });
  world.Step(20, Dt);
  // A forced switch runs both callbacks before it returns and assigns the offset outright, which
  // is why the comparison below can be exact. The camera itself still glides there through the
  // follow smoothing.
  c->SetNewCameraInfo("C", [&] { ++cDone; }, [&] { ++cSetup; }, true);
  EXPECT_EQ(cSetup, 1);
  EXPECT_EQ(cDone, 1);
  EXPECT_FALSE(c->IsSwitching());
  EXPECT_EQ(c->TargetPositionOffset(), glm::vec3(0, 2, -2));
  // B had 80 frames left, so a tween that was not cancelled would overwrite C's offset and report
  // its end within this time.
  world.Step(150, Dt);
  EXPECT_EQ(bDone, 0) << "the superseded switch never reports";
  EXPECT_EQ(c->TargetPositionOffset(), glm::vec3(0, 2, -2)) << "its tweens stopped writing";
  EXPECT_TRUE(Near(c->CurrentCamera()->GetNode().Position(), glm::vec3(0, 2, -2), 0.01f));
}

TEST_F(CameraControllerTest, ANewSwitchCancelsTheOneInProgressAndStartsFromTheCurrentOffset) {
  CameraController* c = MakeSettled({MakeInfo("A", {0, 10, 0}), MakeInfo("B", {0, 20, 0}), MakeInfo("C", {0, 0, 0})});
  int bDone = 0, cDone = 0;
  c->SetNewCameraInfo("B", [&] { ++bDone; });
  world.Step(50, Dt);
  float midway = c->TargetPositionOffset().y;
  EXPECT_NEAR(midway, 15.0f, 0.3f);
  c->SetNewCameraInfo("C", [&] { ++cDone; });
  // B counts as the previous setting although its blend was only half done.
  EXPECT_EQ(c->PrevCameraType(), "B") << "the setting current when the new switch began";
  world.Step(1, Dt);
  // One frame of the new blend moves the offset by a hundredth of 15, or 0.15, so the tolerance
  // leaves room for a frame but not for a jump of 5.
  EXPECT_NEAR(c->TargetPositionOffset().y, midway, 0.3f) << "no jump back to A or on to B";
  world.Step(150, Dt);
  EXPECT_EQ(bDone, 0);
  EXPECT_EQ(cDone, 1);
  EXPECT_TRUE(Near(c->TargetPositionOffset(), glm::vec3(0), 1e-4f));
}

TEST_F(CameraControllerTest, ANewTargetKeepsTheCameraInPlace) {
  CameraController* c = MakeSettled({MakeInfo("A", {0, 10, -10}), MakeInfo("B", {0, 6, -6})});
  eng::Node* camera = &c->CurrentCamera()->GetNode();
  eng::Node* other = world.CreateNode("Other");
  other->SetPosition({20, 0, 0});

  // Settled: the offset becomes the camera's place relative to the new target.
  glm::vec3 before = camera->Position();
  // The camera stands at (0, 10, -10) and the new target at (20, 0, 0), so the offset becomes
  // (-20, 10, -10). Offset plus target is unchanged, and the smoothing has nothing to chase.
  c->SetCurrentTarget(other);
  EXPECT_TRUE(Near(c->TargetPositionOffset(), before - other->Position(), 1e-4f));
  world.Step(10, Dt);
  EXPECT_TRUE(Near(camera->Position(), before, 1e-3f));

  // Right after a switch call (the crowd is made the target in the same frame): the blend
  // starts from the camera's place, then glides to the new setting around the new target.
  c->SetCurrentTarget(target);
  c->SetNewCameraInfo("B");
  // The blend just begun must take its start from the new target too. Starting from the old offset
  // would aim the camera 20 units aside, and a single frame at speed 5 would move it about 1 unit.
  c->SetCurrentTarget(other);
  world.Step(1, Dt);
  EXPECT_TRUE(Near(camera->Position(), before, 0.05f));
  // In the middle of a blend: it goes on from the camera's place.
  world.Step(40, Dt);
  glm::vec3 midway = camera->Position();
  c->SetCurrentTarget(target);
  world.Step(1, Dt);
  EXPECT_TRUE(Near(camera->Position(), midway, 0.3f));
  world.Step(200, Dt);
  EXPECT_TRUE(Near(camera->Position(), target->Position() + glm::vec3(0, 6, -6), 0.01f));
}

TEST_F(CameraControllerTest, PullBackMovesTheCameraBackAlongItsView) {
  CameraController* c = MakeSettled({MakeInfo("A", {0, 10, -10}, {45, 0, 0})});
  eng::Node* camera = &c->CurrentCamera()->GetNode();
  glm::vec3 forward = camera->Forward();
  glm::vec3 before = camera->Position();
  // The pull-back runs along the view, not straight up or back. At a pitch of 45 degrees, 4 units
  // add 2.83 to the height and 2.83 to the distance behind, so the camera ends near (0, 12.83,
  // -12.83).
  c->SetAdditionalPositionOffset(4.0f);
  EXPECT_FLOAT_EQ(c->AdditionalPositionOffset(), 4.0f);
  world.Step(200, Dt);
  EXPECT_TRUE(Near(camera->Position(), before - 4.0f * forward, 0.01f));
  EXPECT_TRUE(Near(c->CalculatePositionOffset(glm::vec3(0, 10, -10)), glm::vec3(0, 10, -10) - 4.0f * forward, 1e-4f));
}

TEST_F(CameraControllerTest, BehindTheTargetUsesItsBackwardDirection) {
  CameraController* c = MakeSettled({MakeInfo("A", {0, 3, -4})});
  target->SetEulerAngles({0, 90, 0});  // facing +x
  // The distance behind is the full length of the offset, sqrt(3 * 3 + 4 * 4) = 5, rather than its
  // horizontal 4. The direction comes from the target's current facing, so no frame is needed
  // before asking for the result.
  c->SetUseTargetForwardForPosition(true);
  // Distance 5 behind (along -x) plus the height 3, and the height counted once more by the
  // offset's own y.
  EXPECT_TRUE(Near(c->CalculatePositionOffset(glm::vec3(0, 3, -4)), glm::vec3(-5, 3, 0), 1e-4f));
}

TEST_F(CameraControllerTest, LookTargetTurnsTheCamera) {
  CameraController* c = MakeSettled({MakeInfo("A", {0, 0, -10})});
  eng::Node* look = world.CreateNode("Look");
  look->SetPosition({10, 0, -10});  // level with the camera, to its right
  c->SetCurrentLookTarget(look);
  // From (0, 0, -10) to (10, 0, -10) the view direction is +x. The long run lets the look
  // smoothing finish, as the tolerance is tight.
  world.Step(300, Dt);
  EXPECT_TRUE(Near(c->CurrentCamera()->GetNode().Forward(), glm::vec3(1, 0, 0), 1e-3f));

  // Looking along the look target's own facing instead, masked to yaw only.
  look->SetEulerAngles({30, 180, 0});
  c->UseLookForward = true;
  // Keeping only yaw drops the look target's 30 degree pitch. Without the mask the camera would
  // end up looking along about (0, -0.5, -0.87) instead of level.
  c->CurrentControlledRotationAxis = VectorAxis::Y;
  world.Step(300, Dt);
  EXPECT_TRUE(Near(c->CurrentCamera()->GetNode().Forward(), glm::vec3(0, 0, -1), 1e-3f));
}

TEST_F(CameraControllerTest, ALookTargetAtTheCameraGivesNoNaN) {
  CameraController* c = MakeSettled({MakeInfo("A", {0, 0, 0})});
  // The camera is its own look target, so the direction to it has zero length and normalising it
  // would divide by zero.
  c->SetCurrentLookTarget(&c->CurrentCamera()->GetNode());
  world.Step(5, Dt);
  glm::quat r = c->CurrentCamera()->GetNode().Rotation();
  EXPECT_FALSE(std::isnan(r.w) || std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.z));
}

TEST_F(CameraControllerTest, ShakeDisplacesTheCameraAndReportsItsEndOnce) {
  CameraInfo a = MakeInfo("A", {0, 10, -10});
  a.FollowSpeed = 0.0f;  // so only the shake moves the camera
  CameraController* c = MakeSettled({a});
  eng::Node* camera = &c->CurrentCamera()->GetNode();
  glm::vec3 rest = camera->Position();
  int ended = 0;
  CameraShakeInfo shake;
  shake.Duration = 0.1f;
  shake.Amount = 0.5f;
  c->Shake(shake, [&] { ++ended; });
  EXPECT_TRUE(c->IsShaking());
  world.Step(5, Dt);
  EXPECT_GT(glm::length(camera->Position() - rest), 1e-4f);
  // The displacements add up from frame to frame, as a follow speed of 0 never pulls the camera
  // back: five frames of at most 0.5 each.
  EXPECT_LE(glm::length(camera->Position() - rest), 5 * 0.5f + 1e-4f);
  EXPECT_EQ(ended, 0);
  world.Step(10, Dt);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(c->IsShaking());
  glm::vec3 after = camera->Position();
  world.Step(10, Dt);
  // Exact equality holds because neither the ended shake nor the zero-speed follow moves the
  // camera any more.
  EXPECT_EQ(camera->Position(), after);
  EXPECT_EQ(ended, 1);

  // A shake replaced by another still reports its end.
  int first = 0, second = 0;
  c->Shake([&] { ++first; });
  // Starting the second shake reports the end of the first within the call, since no frame is
  // stepped before the check.
  c->Shake([&] { ++second; });
  EXPECT_EQ(first, 1);
  world.Step(30, Dt);
  EXPECT_EQ(second, 1);
}

TEST_F(CameraControllerTest, SwitchSizeTweensOrSetsTheSizeOfTheProjectionInUse) {
  CameraInfo ortho = MakeInfo("Ortho", {0, 10, 0});
  ortho.IsOrtographic = true;
  CameraController* c = MakeSettled({MakeInfo("A", {0, 10, -10}), ortho});
  eng::Camera* camera = c->CurrentCamera();
  EXPECT_EQ(camera->GetProjection(), eng::Projection::Perspective);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), CameraController::DefaultFieldOfView);
  int done = 0;
  // The pair is the size to reach and the duration. In perspective the size is the field of view,
  // going from 45 to 65 degrees, so 50 of the 100 frames give 55.
  c->SwitchSize({65.0f, 1.0f}, eng::Curve::Linear(0, 0, 1, 1), [&] { ++done; });
  world.Step(50, Dt);
  EXPECT_NEAR(camera->FieldOfView(), 55.0f, 0.5f);
  EXPECT_EQ(done, 0);
  world.Step(60, Dt);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 65.0f);
  EXPECT_EQ(done, 1);

  // The projection changes during the call, without waiting for the blend, so the next SwitchSize
  // works on the orthographic size. Its last argument sets the size at once and runs the callback
  // before returning.
  c->SetNewCameraInfo("Ortho");
  EXPECT_EQ(camera->GetProjection(), eng::Projection::Orthographic);
  c->SwitchSize({8.0f, 1.0f}, eng::Curve::Linear(0, 0, 1, 1), [&] { ++done; }, true);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8.0f);
  EXPECT_FLOAT_EQ(c->CameraSize(), 8.0f);
  EXPECT_EQ(done, 2);
}

TEST_F(CameraControllerTest, DisposeStopsThePendingSwitch) {
  CameraController* c = MakeSettled({MakeInfo("A", {0, 10, -10}), MakeInfo("B", {0, 20, 0})});
  int done = 0;
  c->SetNewCameraInfo("B", [&] { ++done; });
  world.Step(10, Dt);
  glm::vec3 offset = c->TargetPositionOffset();
  c->Dispose();
  // The switch had 90 frames left, so a blend that was still running would have moved the offset
  // and reported its end by now.
  world.Step(150, Dt);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(c->IsSwitching());
  EXPECT_EQ(c->TargetPositionOffset(), offset);
}

TEST_F(CameraControllerTest, DestroyingTheControllerMidSwitchIsSafe) {
  CameraController* c = MakeSettled({MakeInfo("A", {0, 10, -10}), MakeInfo("B", {0, 20, 0})});
  int done = 0;
  c->SetNewCameraInfo("B", [&] { ++done; });
  c->Shake([&] {});
  world.Step(10, Dt);
  world.Destroy(&c->GetNode());
  // Runs well past the switch's remaining 90 frames, so a tween that outlived the controller would
  // show up here by touching it or by calling back.
  world.Step(200, Dt);
  EXPECT_EQ(done, 0);
}

TEST_F(CameraControllerTest, SettingsAssetEntriesComeAfterTheControllersOwn) {
  CameraSettings settings;
  settings.cameraInfos = {MakeInfo("A", {0, 1, 0}), MakeInfo("Shared", {0, 2, 0})};
  eng::Node* node = world.CreateNode("CameraController");
  node->SetActive(false);
  auto* c = node->AddComponent<CameraController>();
  // Both lists hold an A with different offsets, so the result tells which is searched first.
  // Shared exists only in the asset and proves that the search goes on there.
  c->SetCameraInfos({MakeInfo("A", {0, 10, -10})});
  c->SetSettings(&settings);
  c->SetDefaults("A", target);
  node->SetActive(true);
  world.Step(150, Dt);
  EXPECT_TRUE(Near(c->TargetPositionOffset(), glm::vec3(0, 10, -10), 1e-4f)) << "its own A first";
  c->SetNewCameraInfo("Shared", {}, {}, true);
  EXPECT_EQ(c->CurrentCameraInfo()->Type, "Shared");
  EXPECT_EQ(c->TargetPositionOffset(), glm::vec3(0, 2, 0));
}

// The shipped settings: the three names exist, and through the rig's 45 degree lens on a
// portrait screen the crowd stands in the lower third with the way ahead above it, the menu
// showing more around it.
TEST_F(CameraControllerTest, ShippedSettingsFrameTheCrowdOnAPortraitScreen) {
  auto settings = eng::Resources::Load<CameraSettings>(CameraSettings::DefaultPath);
  ASSERT_TRUE(settings);
  float previousDistance = 0.0f;
  // The order matters: the menu comes last, so its distance is compared with that of the
  // follow-crowd setting just before it.
  for (std::string_view name : {CameraTypes::DefaultCamera, CameraTypes::FollowCrowdCamera, CameraTypes::MenuCamera}) {
    SCOPED_TRACE(std::string(name));
    const CameraInfo* info = settings->Find(name);
    ASSERT_NE(info, nullptr);
    EXPECT_GT(info->PositionOffset.y, 0.0f);
    EXPECT_GT(info->FollowSpeed, 0.0f);
    EXPECT_GT(info->LookSpeed, 0.0f);

    eng::Node* node = world.CreateNode("Probe");
    auto* camera = node->AddComponent<eng::Camera>();
    camera->SetTargetSize({540, 960});
    camera->SetFieldOfView(CameraController::DefaultFieldOfView);
    // The crowd is taken to stand at the origin, so the offset serves directly as the camera's
    // position and no controller or settling is needed.
    node->SetPosition(info->PositionOffset);
    node->SetRotation(CameraMath::QuatFromEuler(info->Angle));
    // Viewport x and y run from 0 to 1 from the bottom-left, and z is the depth in front of the
    // camera. A point behind the camera could still give plausible x and y, so z is checked first.
    glm::vec3 crowd = camera->WorldToViewportPoint(glm::vec3(0.0f));
    EXPECT_GT(crowd.z, 0.0f) << "in front of the camera";
    EXPECT_NEAR(crowd.x, 0.5f, 0.05f);
    EXPECT_GT(crowd.y, 0.15f);
    EXPECT_LT(crowd.y, 0.36f);
    // The way ahead: ground 8 units in front of the crowd is still on screen.
    glm::vec3 ahead = camera->WorldToViewportPoint(glm::vec3(0, 0, 8));
    EXPECT_LT(ahead.y, 1.0f);
    float distance = glm::length(info->PositionOffset);
    if (name == CameraTypes::MenuCamera) {
      EXPECT_GT(distance, previousDistance) << "the menu shows more";
    }
    previousDistance = distance;
    world.Destroy(node);
    world.Step(1, Dt);
  }
}

TEST_F(CameraControllerTest, TheShippedRigWakesOnTheMenuCameraWithACamera) {
  auto rig = eng::Resources::Load<eng::Template>("Camera/CameraController.prefab");
  ASSERT_TRUE(rig);
  eng::Node* node = eng::Clone(*rig);
  ASSERT_NE(node, nullptr);
  auto* c = node->GetComponent<CameraController>();
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->CurrentCamera(), nullptr);
  EXPECT_EQ(c->CurrentCamera(), node->GetComponent<eng::Camera>()) << "the rig's own camera, no second one";
  EXPECT_FLOAT_EQ(c->CurrentCamera()->FieldOfView(), CameraController::DefaultFieldOfView);
  EXPECT_TRUE(c->CurrentCamera()->IsMain());
  ASSERT_NE(c->CurrentCameraInfo(), nullptr);
  EXPECT_EQ(c->CurrentCameraInfo()->Type, CameraTypes::MenuCamera);
  int done = 0;
  c->SetNewCameraInfo(CameraTypes::FollowCrowdCamera, [&] { ++done; });
  // Changing the target in the middle of a switch moves the start of the blend but must not lose
  // the completion callback, which has to arrive within 300 frames.
  c->SetCurrentTarget(target);
  ASSERT_TRUE(world.StepUntil([&] { return done == 1; }, 300, Dt));
}

TEST(CameraMathTest, EulerConversionsMatchTheEngines) {
  eng::TestWorld world;
  eng::Node* node = world.CreateNode("N");
  for (glm::vec3 euler : {glm::vec3(0), glm::vec3(30, 45, 10), glm::vec3(57, 0, 0), glm::vec3(-20, 200, 5),
                          glm::vec3(90, 10, 0)}) {
    SCOPED_TRACE(euler.x + euler.y + euler.z);
    node->SetLocalEulerAngles(euler);
    EXPECT_LT(AngleBetween(node->LocalRotation(), CameraMath::QuatFromEuler(euler)), 1e-3f);
    // Compared with the node's own angles and not with the input, because several sets of angles
    // describe one rotation. At a pitch of 90, yaw and roll turn about the same axis and cannot be
    // told apart.
    glm::vec3 back = CameraMath::EulerFromQuat(node->LocalRotation());
    EXPECT_TRUE(Near(back, node->LocalEulerAngles(), 1e-3f));
  }
  // Looking along a direction puts the forward axis on it.
  for (glm::vec3 d : {glm::vec3(1, 0, 0), glm::vec3(0, -1, 1), glm::vec3(0, -1, 0), glm::vec3(-3, 2, -1)}) {
    // Straight down is the hard case: it is parallel to the up axis, so their cross product gives
    // no right-hand direction. Several of the inputs are not unit length, so the length must not
    // affect the result.
    glm::quat q = CameraMath::LookRotation(d);
    EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), glm::normalize(d), 1e-4f));
  }
}

}  // namespace
}  // namespace game
