/*
 * Steps a simulated world frame by frame to check when delayed callbacks run and how the global
 * time scale acts on the clock. A call handed to DelayManager waits for game time, real time, a
 * number of frames or a condition, and its handle can cancel it while it is pending. TimeManager
 * changes the scale at once or over real seconds and adjusts the clock's fixed step and frame cap
 * with it, so waits in game time stretch too. Callbacks capture test locals by reference and run
 * inside a world step or inside the call that requested them.
 */
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/core/DelayManager.h"
#include "game/core/TimeManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

using DelayTest = testing::CoreTest;
using TimeManagerTest = testing::CoreTest;

// Real seconds stepped until `fired` turns true (or the budget runs out).
double RealSecondsUntil(eng::TestWorld& world, const bool& fired, float dt, int maxFrames) {
  double start = world.GetClock().realTime;
  // The flag is captured by reference, so a callback that sets it during a step is seen by the
  // next check. Running out of frames does not fail here, so callers must check the flag or the
  // returned time.
  world.StepUntil([&] { return fired; }, maxFrames, dt);
  return world.GetClock().realTime - start;
}

TEST_F(DelayTest, GameTimeStretchesUnderSlowMotionRealTimeDoesNot) {
  // At scale 0.05 one game second takes 1 / 0.05 = 20 real seconds, while the unscaled call still
  // fires after 1.
  TimeManager::Instance().SetTimeScale(0.05f);
  bool scaledFired = false, unscaledFired = false;
  DelayManager::Instance().ExecuteInTime(1.0f, [&] { scaledFired = true; });
  DelayManager::Instance().ExecuteInTimeUnscaled(1.0f, [&] { unscaledFired = true; });

  // The tolerance of 0.11 allows for one whole 0.1 s frame plus rounding, since a delay can only
  // fire on a frame.
  EXPECT_NEAR(RealSecondsUntil(world, unscaledFired, 0.1f, 1000), 1.0, 0.11);
  EXPECT_FALSE(scaledFired);
  double total = world.GetClock().realTime + RealSecondsUntil(world, scaledFired, 0.1f, 1000);
  EXPECT_TRUE(scaledFired);
  EXPECT_NEAR(total, 20.0, 0.11);
}

TEST_F(DelayTest, PendingCallsOutliveTheirRequester) {
  auto* requester = world.CreateNode("Requester");
  bool fired = false;
  DelayManager::Instance().ExecuteInTime(0.1f, [&] { fired = true; });
  // The delay belongs to the DelayManager and is not tied to the node, so destroying the node
  // leaves it pending.
  world.Destroy(requester);
  world.Step(10);
  EXPECT_TRUE(fired);
}

TEST_F(DelayTest, CancelStopsAPendingCallAndIgnoresEmptyOrFinishedHandles) {
  auto& delays = DelayManager::Instance();
  int fired = 0;
  DelayHandle handle = delays.ExecuteInOneFrame([&] { ++fired; });
  DelayHandle copy = handle;
  EXPECT_TRUE(handle);
  handle.Cancel();
  EXPECT_FALSE(handle);
  handle.Cancel();  // twice: still nothing
  copy.Cancel();    // a copy names the same, already cancelled call
  DelayHandle{}.Cancel();
  DelayHandle other = delays.ExecuteInOneFrame([&] { ++fired; });
  world.Step(3);
  // The one count comes from the second call; the first was cancelled before any frame ran.
  EXPECT_EQ(fired, 1);
  other.Cancel();  // finished: ignored
  EXPECT_FALSE(delays.ExecuteInNFrames(0, [] {}));  // ran at once: nothing to cancel
}

TEST_F(DelayTest, CancelOnceTheDelayServiceIsGoneDoesNothing) {
  int fired = 0;
  DelayHandle handle = DelayManager::Instance().ExecuteInTime(0.5f, [&] { ++fired; });
  // Destroying the service drops its pending calls, and the handle outlives it. Cancel must
  // therefore cope with a missing manager.
  world.DestroyNow(&DelayManager::Instance().GetNode());
  EXPECT_FALSE(DelayManager::HasInstance());
  handle.Cancel();
  world.Step(30);
  EXPECT_EQ(fired, 0);
}

TEST_F(DelayTest, ACallMayCancelItsOwnHandle) {
  int fired = 0;
  DelayHandle handle;
  // The lambda refers to the variable handle, which is already assigned when the call runs a frame
  // later. Cancelling from inside must neither run the call again nor leave the handle reading as
  // pending.
  handle = DelayManager::Instance().ExecuteInOneFrame([&] {
    ++fired;
    handle.Cancel();
  });
  world.Step(3);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(handle);
}

TEST_F(DelayTest, FrameCountedCalls) {
  auto& delays = DelayManager::Instance();
  struct Case {
    int frames;
    int firesAfterFrame;  // 0: during the call
  };
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
    // Minus one means not fired yet, which keeps it apart from 0, the value recorded when the
    // callback runs inside ExecuteInNFrames itself.
    int firedAt = -1;
    int frame = 0;
    delays.ExecuteInNFrames(c.frames, [&] { firedAt = frame; });
    while (firedAt < 0 && frame < 10) {
      // Counted up before the step, so a callback that runs during the third step records 3.
      ++frame;
      world.Step(1);
    }
    EXPECT_EQ(firedAt, c.firesAfterFrame) << c.frames << " frames";
  }
}

// Records the frame phases around calls scheduled from its OnFrame.
struct PhaseProbe : eng::Component {
  std::vector<std::string>* log = nullptr;
  // Limits the scheduling to the first frame; otherwise each frame would add another pair of
  // entries to the log.
  bool scheduled = false;
  void OnFrame() override {
    log->push_back("frame");
    if (scheduled) return;
    scheduled = true;
    DelayManager::Instance().ExecuteInEndOnFrame([this] { log->push_back("end"); });
    DelayManager::Instance().ExecuteInOneFrame([this] { log->push_back("next"); });
  }
  void OnLateFrame() override { log->push_back("late"); }
};

TEST_F(DelayTest, EndOfFrameRunsAfterLateHooksNextFrameWaitsAFrame) {
  std::vector<std::string> log;
  world.CreateNode("probe")->AddComponent<PhaseProbe>()->log = &log;
  world.Step(2);
  // The next-frame call lands between the second frame's OnFrame and OnLateFrame, while the
  // end-of-frame call closes the first frame.
  EXPECT_EQ(log, (std::vector<std::string>{"frame", "late", "end", "frame", "next", "late"}));
}

TEST_F(DelayTest, CustomConditionAndEngineWaitForms) {
  auto& delays = DelayManager::Instance();
  bool open = false, byCondition = false, byWait = false;
  delays.ExecuteCustomRoutine([&] { return open; }, [&] { byCondition = true; });
  delays.ExecuteRoutine(eng::Wait::RealSeconds(0.05f), [&] { byWait = true; });
  // Five frames of 0.02 s make 0.1 real seconds, enough for the 0.05 s wait but of no effect on
  // the condition, which is still false.
  world.Step(5, 0.02f);
  EXPECT_FALSE(byCondition);
  EXPECT_TRUE(byWait);
  open = true;
  world.Step(1);
  EXPECT_TRUE(byCondition);
}

TEST_F(TimeManagerTest, ScaleKeepsPhysicsAndFrameCapInProportion) {
  const float fixed = world.GetClock().fixedStep;
  const float cap = world.GetClock().maxFrameStep;
  auto& time = TimeManager::Instance();
  // Zero comes before 2 and 1 on purpose: if the steps were scaled from their current values
  // instead of the original ones, they would stay at 0 from then on.
  for (float scale : {0.05f, 0.25f, 0.0f, 2.0f, 1.0f}) {
    time.SetTimeScale(scale);
    EXPECT_FLOAT_EQ(time.CurrentValue(), scale);
    EXPECT_FLOAT_EQ(world.GetClock().fixedStep, fixed * scale);
    EXPECT_FLOAT_EQ(world.GetClock().maxFrameStep, cap * scale);  // scale 0 does not poison it
  }
}

TEST_F(TimeManagerTest, NegativeOrNonFiniteScaleIsRefused) {
  auto& time = TimeManager::Instance();
  time.SetTimeScale(0.5f);
  eng::LogCapture log;
  time.SetTimeScale(-1.0f);
  time.SetTimeScaleImmediate(std::numeric_limits<float>::quiet_NaN());
  // Both refused calls leave the earlier 0.5 in force, and each logs one error.
  EXPECT_FLOAT_EQ(time.CurrentValue(), 0.5f);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

TEST_F(TimeManagerTest, SmoothChangeAdvancesWithRealTime) {
  auto& time = TimeManager::Instance();
  int completed = 0;
  time.SetTimeScale(TimeChangeInfo::DefaultSlowMo, [&] { ++completed; });
  world.Step(2, 0.1f);  // 0.2 of 0.5 real seconds, whatever the scale does to game time
  EXPECT_GT(time.CurrentValue(), 0.05f);
  EXPECT_LT(time.CurrentValue(), 1.0f);
  EXPECT_EQ(completed, 0);
  // Three more frames bring the total to 0.5 real seconds, where the change ends exactly on its
  // target and runs its callback once.
  world.Step(3, 0.1f);
  EXPECT_FLOAT_EQ(time.CurrentValue(), 0.05f);
  EXPECT_FLOAT_EQ(world.GetClock().fixedStep, 0.02f * 0.05f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(time.IsChanging());
  world.Step(5, 0.1f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TimeManagerTest, NewChangeCompletesTheRunningOneFirst) {
  auto& time = TimeManager::Instance();
  std::vector<std::string> done;
  time.SetTimeScale(TimeChangeInfo{0.5f, 1.0f}, [&] { done.push_back("first"); });
  // After 0.2 of 1.0 real seconds the scale is still on its way from 1 down to 0.5.
  world.Step(2, 0.1f);
  ASSERT_GT(time.CurrentValue(), 0.5f);

  time.SetTimeScale(TimeChangeInfo::DefaultSlowMo, [&] { done.push_back("slowmo"); });
  EXPECT_EQ(done, std::vector<std::string>{"first"});
  EXPECT_FLOAT_EQ(time.CurrentValue(), 0.5f);  // the new change starts from the old target
  world.Step(1, 0.1f);
  EXPECT_LT(time.CurrentValue(), 0.5f);
  // With the step above this makes 0.6 real seconds, past the 0.5 that the slow motion change
  // lasts.
  world.Step(5, 0.1f);
  EXPECT_EQ(done, (std::vector<std::string>{"first", "slowmo"}));
  EXPECT_FLOAT_EQ(time.CurrentValue(), 0.05f);
}

TEST_F(TimeManagerTest, ForcedAndImmediateForms) {
  auto& time = TimeManager::Instance();
  int completed = 0;
  time.SetTimeScale(TimeChangeInfo::DefaultSlowMoForce, [&] { ++completed; });
  // The forced form reaches its target and runs its callback inside the call, with no frame
  // stepped.
  EXPECT_FLOAT_EQ(time.CurrentValue(), 0.05f);
  EXPECT_EQ(completed, 1);

  // Immediate forms complete a running change rather than dropping its callback.
  time.SetDefault(0.5f, [&] { ++completed; });
  time.SetDefaultImmediate();
  EXPECT_EQ(completed, 2);
  EXPECT_FLOAT_EQ(time.CurrentValue(), 1.0f);

  // SetTimeScaleImmediate leaves the change running; its next step overwrites the value.
  time.SetTimeScale(TimeChangeInfo{0.5f, 0.5f}, [&] { ++completed; });
  time.SetTimeScaleImmediate(2.0f);
  EXPECT_TRUE(time.IsChanging());
  world.Step(1, 0.1f);
  // A value below 1 shows that the running change has replaced the 2.0 with its own point between
  // 1 and 0.5.
  EXPECT_LT(time.CurrentValue(), 1.0f);
}

}  // namespace
}  // namespace game
