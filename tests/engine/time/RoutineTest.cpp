/*
 * Checks when routines resume and stop as the world is stepped, and how the frame clock scales,
 * caps and splits time. Owner's coroutines record a log entry or an end time on resuming, and the
 * fixture tests start them through StartRoutine, step the world and read those records back. The
 * clock tests read the step values directly. The final test uses no world at all: it resumes
 * coroutine handles by hand and compares frame addresses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"

namespace {

class Owner : public eng::Component {
 public:
  std::vector<std::string> log;
  // Stays at -1 until a wait ends, so a routine that never resumes fails the time checks.
  double endedAtReal = -1, endedAtGame = -1;

  eng::Routine WaitGame(float seconds) {
    co_await eng::Wait::Seconds(seconds);
    endedAtReal = GetScene().GetClock().realTime;
    endedAtGame = GetScene().GetClock().time;
  }
  eng::Routine WaitReal(float seconds) {
    co_await eng::Wait::RealSeconds(seconds);
    endedAtReal = GetScene().GetClock().realTime;
  }
  eng::Routine Frames() {
    log.push_back("start");
    co_await eng::Wait::NextFrame();
    log.push_back("next:" + std::to_string(GetScene().GetClock().frameCount));
    co_await eng::Wait::FrameEnd();
    log.push_back("end:" + std::to_string(GetScene().GetClock().frameCount));
    co_await eng::Wait::FrameEnd();
    log.push_back("end:" + std::to_string(GetScene().GetClock().frameCount));
  }
  bool flag = false;
  eng::Routine Until() {
    // The predicate reads the flag through this, so the component must outlive the wait.
    co_await eng::Wait::Until([this] { return flag; });
    log.push_back("until");
  }
  eng::Routine Forever() {
    while (true) {
      co_await eng::Wait::NextFrame();
      log.push_back("tick");
    }
  }
};

struct RoutineTest : ::testing::Test {
  eng::TestWorld world;
  eng::Node* node = world.CreateNode("n");
  Owner* owner = node->AddComponent<Owner>();
};

TEST_F(RoutineTest, GameTimeWaitStretchesUnderTimeScale) {
  world.GetClock().timeScale = 0.05f;
  owner->StartRoutine(owner->WaitGame(1.0f));
  // 1500 frames are 25 real seconds. One game second at scale 0.05 takes 1 / 0.05 = 20 of them,
  // which leaves 5 to spare.
  world.Step(60 * 25, 1.0f / 60.0f);
  EXPECT_NEAR(owner->endedAtReal, 20.0, 0.05);
  EXPECT_NEAR(owner->endedAtGame, 1.0, 0.01);
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTimeScale) {
  world.GetClock().timeScale = 0.05f;
  owner->StartRoutine(owner->WaitReal(1.0f));
  // Two real seconds pass but only 0.1 of game time, so a wait counted in game time would still be
  // pending here.
  world.Step(120, 1.0f / 60.0f);
  EXPECT_NEAR(owner->endedAtReal, 1.0, 0.02);
}

TEST_F(RoutineTest, FrameWaitsResumeInTheirPhase) {
  owner->StartRoutine(owner->Frames());
  // StartRoutine runs the body up to its first co_await at once, before any step.
  EXPECT_EQ(owner->log, (std::vector<std::string>{"start"}));
  world.Step(3);
  // The first frame-end wait ends in the frame that began it; the second, begun at a frame's end,
  // needs the next one. The third step adds nothing.
  EXPECT_EQ(owner->log, (std::vector<std::string>{"start", "next:1", "end:1", "end:2"}));
}

TEST_F(RoutineTest, UntilWaitsForThePredicate) {
  owner->StartRoutine(owner->Until());
  world.Step(5);
  EXPECT_TRUE(owner->log.empty());
  owner->flag = true;
  world.Step(1);
  EXPECT_EQ(owner->log, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, StoppedByHandleByDeactivationAndByDestruction) {
  auto h = owner->StartRoutine(owner->Forever());
  world.Step(2);
  owner->StopRoutine(h);
  world.Step(2);
  EXPECT_EQ(owner->log.size(), 2u);

  owner->StartRoutine(owner->Forever());
  // Both switches happen before any step, so a routine that was merely paused would tick again
  // below and raise the count above 2.
  node->SetActive(false);
  node->SetActive(true);
  world.Step(2);
  EXPECT_EQ(owner->log.size(), 2u) << "deactivation stops the routine for good";
  EXPECT_EQ(world.RoutineCount(), 0u);

  owner->StartRoutine(owner->Forever());
  world.Destroy(node);
  world.Step(2);
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, InactiveNodeCannotStartARoutine) {
  eng::LogCapture log;
  node->SetActive(false);
  EXPECT_FALSE(owner->StartRoutine(owner->Forever()));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST(FrameClock, GameStepIsScaledAndCapped) {
  eng::TestWorld world;
  world.GetClock().timeScale = 2.0f;
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(world.GetClock().deltaTime, 0.2f);
  world.Step(1.0f);
  // 1.0 s at scale 2 asks for 2.0 and is capped, while realTime takes the raw steps: 0.1 + 1.0 =
  // 1.1.
  EXPECT_FLOAT_EQ(world.GetClock().deltaTime, world.GetClock().maxFrameStep);
  EXPECT_NEAR(world.GetClock().realTime, 1.1, 1e-6);
  EXPECT_EQ(world.GetClock().frameCount, 2u);
}

TEST(FrameClock, PhysicsRunsWholeFixedSteps) {
  struct Stepper : eng::Component {
    int steps = 0;
    float seenDelta = 0;
    void OnPhysicsStep() override {
      ++steps;
      seenDelta = GetScene().GetClock().deltaTime;
    }
  };
  eng::TestWorld world;
  auto* s = world.CreateNode("n")->AddComponent<Stepper>();
  world.Step(1.0f / 60.0f);  // the first frame only starts the component
  s->steps = 0;
  world.Step(30, 1.0f / 60.0f);  // 0.5 s of game time = 25 steps of 0.02 s
  EXPECT_EQ(s->steps, 25);
  EXPECT_FLOAT_EQ(s->seenDelta, 0.02f);
  world.GetClock().timeScale = 0.0f;
  world.Step(10, 1.0f / 60.0f);
  EXPECT_EQ(s->steps, 25);
}

}  // namespace

namespace {
eng::Routine Pause(int* ran) {
  co_await eng::Wait::NextFrame();
  ++*ran;
}
}  // namespace

// One routine per attack or delayed call: a finished routine's frame is handed to the next
// routine of its size instead of going back to the heap, and a frame still running is never
// handed out twice.
TEST(RoutineFrames, AFinishedFrameIsReusedAndALiveOneIsNot) {
  int ran = 0;
  void* first = nullptr;
  {
    eng::Routine r = Pause(&ran);
    first = r.handle.address();
    eng::Routine other = Pause(&ran);
    // Locals are destroyed in reverse, so the frame of r is handed back last.
    EXPECT_NE(other.handle.address(), first);
  }
  eng::Routine again = Pause(&ran);
  void* reused = again.handle.address();
  EXPECT_EQ(reused, first);  // the last frame handed back is the first handed out
  // The body starts suspended: the first resume reaches the wait, the second runs to the end.
  again.handle.resume();
  again.handle.resume();
  EXPECT_TRUE(again.handle.done());
  EXPECT_EQ(ran, 1);
  std::vector<void*> live;
  // Holding all eight keeps their frames alive, so no address can be recycled before the
  // comparison.
  std::vector<eng::Routine> held;
  for (int i = 0; i < 8; ++i) held.push_back(Pause(&ran));
  for (auto& r : held) live.push_back(r.handle.address());
  // std::unique only drops adjacent duplicates, hence the sort.
  std::sort(live.begin(), live.end());
  EXPECT_EQ(std::unique(live.begin(), live.end()), live.end());
}
