/*
 * Drives countdown timers and the updater beneath them with fixed frame steps, and checks the lock
 * that swallows repeated calls. Starting a timer registers it with CustomUpdater in a game time or
 * a real time list, and the registration takes effect at the end of that frame, so the first tick
 * comes one frame later. Each pass then hands the frame's step to the listed objects, and a timer
 * passes it on through OnTick until OnComplete. Removal works at once, even in the middle of a
 * pass.
 */
#include <memory>
#include <vector>

#include "game/core/CustomUpdater.h"
#include "game/core/MulticallLockerManager.h"
#include "game/core/Timer.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

using CustomUpdate::Timer;
using CustomUpdate::TimerBase;
using CustomUpdate::UnscaledTimer;

class TimerTest : public testing::CoreTest {
 protected:
  TimerTest() { world.GetClock().maxFrameStep = 1.0f; }  // let 0.5 s frames through whole
};

// Records what a timer reports. Its handlers capture this, so a Counter must stay at the same
// address once Watch has been called.
struct Counter {
  std::vector<float> ticks;
  int completes = 0;
  std::vector<eng::Subscription> subscriptions;
  void Watch(TimerBase& timer) {
    subscriptions.push_back(timer.OnTick.Add([this](float dt) { ticks.push_back(dt); }));
    subscriptions.push_back(timer.OnComplete.Add([this] { ++completes; }));
  }
};

TEST_F(TimerTest, TwoSecondTimerInHalfSecondSteps) {
  struct Case {
    const char* name;
    bool unscaled;
  };
  for (Case c : {Case{"game time", false}, Case{"real time", true}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TimerBase> timer;
    if (c.unscaled)
      timer = std::make_unique<UnscaledTimer>(2.0f);
    else
      timer = std::make_unique<Timer>(2.0f);
    Counter counter;
    counter.Watch(*timer);
    timer->Start();
    world.Step(1, 0.5f);  // registration takes effect at the end of this frame
    EXPECT_TRUE(counter.ticks.empty());
    // Four ticks of 0.5 s add up to the 2 s length, so completion comes in the fourth.
    world.Step(4, 0.5f);
    EXPECT_EQ(counter.ticks, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(counter.completes, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_FLOAT_EQ(timer->CurrentValue(), 0.0f);
    // Further frames show that a finished timer has left the updater and neither ticks nor
    // completes again.
    world.Step(3, 0.5f);
    EXPECT_EQ(counter.ticks.size(), 4u);
    EXPECT_EQ(CustomUpdater::Instance().CountOf(timer.get(), c.unscaled), 0u);
  }
}

TEST_F(TimerTest, RestartingARunningTimerDoesNotDoubleItsSpeed) {
  Timer timer(2.0f);
  Counter counter;
  counter.Watch(timer);
  timer.Start();
  // The first frame only registers the timer and the second gives one 0.5 s tick, so the restart
  // happens partway through.
  world.Step(2, 0.5f);
  timer.Start();  // back to 0
  // The timer is still registered, so ticking goes on without a waiting frame. A second
  // registration would tick it twice per frame and finish it in two frames.
  world.Step(4, 0.5f);
  EXPECT_EQ(CustomUpdater::Instance().CountOf(&timer, false), 0u);
  EXPECT_EQ(counter.ticks.size(), 5u);  // one before the restart, four after
  EXPECT_EQ(counter.completes, 1);
}

TEST_F(TimerTest, PauseResumeAndComplete) {
  Timer timer(2.0f);
  Counter counter;
  counter.Watch(timer);
  timer.Start();
  world.Step(2, 0.5f);
  timer.Pause();
  world.Step(4, 0.5f);
  EXPECT_EQ(counter.ticks.size(), 1u);
  timer.Resume();
  timer.Complete();
  // The last tick carries 2.0 although the timer had already run for 0.5 s, so it is not the 1.5 s
  // that were left.
  EXPECT_EQ(counter.ticks.back(), 2.0f);  // the step, not the total
  EXPECT_EQ(counter.completes, 1);

  // Completion handlers fire once per subscription; a handler added while completing stays.
  int again = 0;
  eng::Subscription added;
  eng::Subscription adding = timer.OnComplete.Add([&] { added = timer.OnComplete.Add([&] { ++again; }); });
  // The first call runs the handler that adds another, and the second call runs the added one.
  // Counter's own handler was used up by the earlier completion, so its count stays at 1.
  timer.Complete();
  timer.Complete();
  EXPECT_EQ(counter.completes, 1);
  EXPECT_EQ(again, 1);
}

TEST_F(TimerTest, TimerDestroyedWhileRegisteredIsNeverCalledAgain) {
  // Destroyed after its registration took effect, and in the frame it started (while the
  // registration still waits for the frame's end).
  for (int framesBeforeDestroy : {2, 0}) {
    SCOPED_TRACE(framesBeforeDestroy);
    auto& updater = CustomUpdater::Instance();
    UnscaledTimer neighbour(50.0f);
    Counter counter;
    counter.Watch(neighbour);
    auto timer = std::make_unique<UnscaledTimer>(5.0f);
    timer->Start();
    neighbour.Start();
    world.Step(framesBeforeDestroy);
    // Kept only as an address to look up in the updater, because the object is gone after the
    // reset.
    const ICustomUpdate* gone = timer.get();
    timer.reset();
    // Checked before any further pass could call it.
    EXPECT_EQ(updater.CountOf(gone, true), 0u);
    world.Step(1);  // a registration still waiting would be applied here
    ASSERT_EQ(updater.CountOf(gone, true), 0u);
    ASSERT_EQ(updater.CountOf(gone, false), 0u);
    size_t ticksBefore = counter.ticks.size();
    world.Step(3);
    // The updater's list still works for the others.
    EXPECT_EQ(counter.ticks.size(), ticksBefore + 3);
    EXPECT_EQ(updater.CountOf(&neighbour, true), 1u);
  }
}

struct Recorder : ICustomUpdate {
  std::vector<float> steps;
  ICustomUpdate* unregisterOther = nullptr;
  void CustomUpdate(float deltaTime) override {
    steps.push_back(deltaTime);
    // Runs during the updater's pass, so the list is changed while it is being walked.
    if (unregisterOther) CustomUpdater::Instance().Unregister(unregisterOther);
  }
};

TEST_F(TimerTest, UpdaterStepsByGameAndRealTime) {
  auto& updater = CustomUpdater::Instance();
  Recorder scaled, unscaled;
  updater.Register(&scaled);
  updater.RegisterUnscaled(&unscaled);
  // Set on the clock directly: a 0.1 s frame becomes 0.05 s of game time and stays 0.1 s of real
  // time. Of the three frames, the first only registers.
  world.GetClock().timeScale = 0.5f;
  world.Step(3, 0.1f);
  EXPECT_EQ(scaled.steps.size(), 2u);
  EXPECT_EQ(unscaled.steps.size(), 2u);
  for (float dt : scaled.steps) EXPECT_FLOAT_EQ(dt, 0.05f);
  for (float dt : unscaled.steps) EXPECT_NEAR(dt, 0.1f, 1e-5f);
}

TEST_F(TimerTest, UnregisteringStopsCallsAtOnceWithinAPass) {
  auto& updater = CustomUpdater::Instance();
  Recorder first, second;
  // The order of registration matters: first is called before second and removes it before its
  // turn in the same pass.
  first.unregisterOther = &second;
  updater.Register(&first);
  updater.Register(&second);
  world.Step(2);
  EXPECT_EQ(first.steps.size(), 1u);
  EXPECT_TRUE(second.steps.empty());

  // Register and unregister in one frame: never listed.
  Recorder brief;
  updater.Register(&brief);
  updater.Unregister(&brief);
  world.Step(2);
  EXPECT_TRUE(brief.steps.empty());
  EXPECT_EQ(updater.CountOf(&brief, false), 0u);
}

TEST_F(TimerTest, RepeatedCallsWithinTheLockTimeAreSwallowed) {
  int runs = 0;
  auto play = [&] { return MulticallLockerUtils::TryPlay(MulticallInfo::CoinsFinishFlyIteraction, [&] { ++runs; }); };
  EXPECT_TRUE(play());
  world.Step(2, 0.01f);  // 0.02 s later
  // The lock still holds 0.02 s after the first call, so the action is skipped and TryPlay returns
  // false.
  EXPECT_FALSE(play());
  world.Step(4, 0.01f);  // 0.06 s after the first
  EXPECT_TRUE(play());
  EXPECT_EQ(runs, 2);
}

TEST_F(TimerTest, EmptyKeyOrNoLockTimeNeverLocks) {
  for (const MulticallInfo& info :
       {MulticallInfo::Default, MulticallInfo{"tap", 0.0f}, MulticallInfo{"tap", -1.0f}}) {
    // Two calls in the same frame both run. The two entries that share the key would also block
    // each other if either one left a lock behind.
    int runs = 0;
    MulticallLockerUtils::TryPlay(info, [&] { ++runs; });
    MulticallLockerUtils::TryPlay(info, [&] { ++runs; });
    EXPECT_EQ(runs, 2) << "key '" << info.Key << "' lock " << info.LockTime;
  }
}

}  // namespace
}  // namespace game
