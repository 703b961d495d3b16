/*
 * Runs tweens in a small test world and checks the values they write, the callbacks they make and
 * what their handles report. A test starts a tween through the system, sets its options on the
 * returned handle, then steps the world by chosen amounts of time; nothing moves between steps.
 * Most steps are quarter seconds, so the expected values can be worked out by hand. The handle may
 * outlive its tween, and several tests go on using it after the end to check that it then reads as
 * inactive.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Curve.h"
#include "engine/anim/TweenSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"

namespace eng {
namespace {

// The system and the node are made from `world`, so it has to stay declared ahead of them.
struct TweenFixture : ::testing::Test {
  TestWorld world;
  TweenSystem& tweens = TweenSystem::Of(world);
  Node* node = world.CreateNode("Coin");
  // Lies outside the ranges the tests tween over, so -1 still being there shows that no setter has
  // run.
  float value = -1.0f;
  std::vector<std::string> calls;
};

TEST_F(TweenFixture, EveryEaseEndsExactlyOnItsTargetAndCompletesOnce) {
  for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                    Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::InElastic,
                    Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
    SCOPED_TRACE(std::string(EaseName(ease)));
    int completions = 0;
    Tween t = tweens.Float(nullptr, 0.1f, 0.7f, 0.5f, [&](float v) { value = v; })
                  .SetEase(ease)
                  .OnComplete([&] { ++completions; });
    // At 1/60 s a step, 29 steps are just short of the half second and 31 are just past it.
    // Checking on both sides avoids resting on how step 30 rounds. The end value is compared
    // exactly, so the last write has to be the target itself.
    world.Step(29);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completions, 0);
    world.Step(2);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
  }
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, RealTimeTweenCompletesWhileTheTimeScaleIsZero) {
  world.GetClock().timeScale = 0.0f;
  bool realDone = false, gameDone = false;
  tweens.Float(nullptr, 0, 1, 0.5f, [](float) {}).SetUpdateTime(AnimTime::Real).OnComplete([&] { realDone = true; });
  Tween game = tweens.Float(nullptr, 0, 1, 0.5f, [&](float v) { value = v; }).OnComplete([&] { gameDone = true; });
  // Forty steps are about 0.67 s of real time, enough for the half-second real-time tween. The
  // other one gets no game time but still counts as playing, since a zero time scale is not a
  // pause.
  world.Step(40);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(gameDone);
  EXPECT_TRUE(game.IsPlaying());
  EXPECT_EQ(value, 0.0f);  // a game-time tween at scale 0 sits at its start
}

TEST_F(TweenFixture, CallbacksComeInOrderAndCompleteJumpsToTheEnd) {
  Tween t = tweens.Float(nullptr, 0, 10, 1.0f, [&](float v) { value = v; })
                .SetEase(Ease::Linear)
                .OnUpdate([&] { calls.push_back("update " + std::to_string(static_cast<int>(value))); })
                .OnComplete([&] { calls.push_back("complete"); });
  // A quarter of the way to 10 is 2.5, which the cast cuts to 2. Complete then writes 10 and
  // reports an update before the completion.
  world.Step(1, 0.25f);
  t.Complete();
  t.Complete();  // a second call finds nothing
  EXPECT_EQ(calls, (std::vector<std::string>{"update 2", "update 10", "complete"}));
}

TEST_F(TweenFixture, PauseResumeKillAndKillWithCompletion) {
  Tween t = tweens.Float(nullptr, 0, 1, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  world.Step(1, 0.25f);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // A full second goes by while paused, enough to finish the tween, yet the value stays and none
  // of that time is made up after Resume.
  world.Step(4, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t.Resume();
  world.Step(1, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  bool completed = false;
  t.OnComplete([&] { completed = true; });
  // A plain Kill leaves the value where it is and drops the completion callback, even one set
  // while the tween was running. Kill(true), used below, writes the end value and calls it.
  t.Kill();
  world.Step(4, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FALSE(completed);

  Tween u = tweens.Float(nullptr, 0, 1, 1.0f, [&](float v) { value = v; }).OnComplete([&] { completed = true; });
  u.Kill(true);
  EXPECT_EQ(value, 1.0f);
  EXPECT_TRUE(completed);
  // Calls on a handle whose tween is gone are ignored; so is a default handle.
  u.Pause();
  Tween().Kill(true);
  EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenFixture, ADestroyedTargetStopsTheTweenSilently) {
  bool completed = false;
  int updates = 0;
  Tween t = tweens.Scale(*node, 2.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { completed = true; });
  world.Step(1, 0.25f);
  EXPECT_EQ(updates, 1);
  world.DestroyNow(node);
  // These 2.5 s go well past the tween's one second, so a tween that ignored the loss of its node
  // would have updated and completed by now.
  world.Step(10, 0.25f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(updates, 1);
  t.Complete();  // nothing to write to and nobody to tell
  EXPECT_FALSE(completed);
}

// In quarter-second steps the delay takes two, and play starts from the value 0. Five steps later
// 1.25 s have been played: one full loop, then 0.25 back from 1, which gives 0.75. An odd number
// of yoyo loops finishes on a forward pass, so the end is 1.
TEST_F(TweenFixture, DelayThenLoopsRestartAndYoyo) {
  Tween t = tweens.Float(nullptr, 0, 1, 1.0f, [&](float v) { value = v; })
                .SetEase(Ease::Linear)
                .SetDelay(0.5f)
                .SetLoops(3, LoopKind::Yoyo)
                .OnComplete([&] { calls.push_back("done"); });
  world.Step(1, 0.25f);
  EXPECT_EQ(value, -1.0f);  // still waiting
  world.Step(1, 0.25f);
  EXPECT_EQ(value, 0.0f);  // the delay ran out at this step: the start value
  world.Step(1, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  world.Step(4, 0.25f);  // second loop runs back
  EXPECT_FLOAT_EQ(value, 0.75f);
  world.Step(8, 0.25f);
  EXPECT_EQ(value, 1.0f);  // three loops: ends at the far end
  EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
  EXPECT_FALSE(t.IsActive());

  int passes = 0;
  // A loop count of -1 repeats without end. Ten seconds are twenty loops of this tween and it is
  // still active, so it has to be killed by hand.
  Tween forever = tweens.Float(nullptr, 0, 1, 0.5f, [&](float v) { passes += v == 0.0f; }).SetLoops(-1);
  world.Step(40, 0.25f);
  EXPECT_TRUE(forever.IsActive());
  forever.Kill();
}

// From 10 to 350 degrees the short way is 20 degrees backwards, so halfway is 0. Blending the
// plain numbers would pass through 180 instead.
TEST_F(TweenFixture, RotationTakesTheShortWayRound) {
  node->SetLocalEulerAngles({0, 10, 0});
  tweens.LocalRotate(*node, {0, 350, 0}, 1.0f).SetEase(Ease::Linear);
  world.Step(1, 0.5f / 2);
  world.Step(1, 0.25f);  // halfway: through 0, not through 180
  EXPECT_NEAR(node->LocalEulerAngles().y, 0.0f, 1e-3f);
  world.Step(2, 0.25f);
  EXPECT_NEAR(node->LocalEulerAngles().y, 350.0f, 1e-3f);
}

TEST_F(TweenFixture, NodeTweensStartFromTheValueAtTheirStart) {
  node->SetPosition({1, 1, 1});
  tweens.Move(*node, {3, 5, 1}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  world.Step(1, 0.25f);
  node->SetPosition({2, 2, 1});  // moved during the delay: the tween starts from here
  // Half of the way from (2, 2) to (3, 5) is (2.5, 3.5). Had the start been read when the tween
  // was made, at (1, 1), the result would be (2, 3).
  world.Step(3, 0.25f);          // the delay ends at the first of these, then 0.5 s of moving
  EXPECT_NEAR(node->Position().x, 2.5f, 1e-5f);
  EXPECT_NEAR(node->Position().y, 3.5f, 1e-5f);
  // One world axis leaves the others free.
  Node* coin = world.CreateNode("Coin2");
  // Axis 1 is y. The x of 7 is set after the tween is made and must survive it, so the tween may
  // write just its own axis.
  tweens.MoveAxis(*coin, 1, 4.0f, 0.5f);
  coin->SetPosition({7, 0, 0});
  world.Step(4, 0.25f);
  EXPECT_EQ(coin->Position(), glm::vec3(7, 4, 0));
}

TEST_F(TweenFixture, CurveEasingIsTheFractionOfTheWay) {
  // A bounce curve that rises and comes back: the scale returns to its start.
  Curve bounce({{0, 0}, {0.5f, 1}, {1, 0}});
  bounce.MakeLinear();
  node->SetLocalScale(glm::vec3(1));
  // The curve's value is the fraction between start and target: 1 at half time gives the full 1.5,
  // and 0 at the end gives 1.0 again. With a curve as easing, a tween finishes where the last key
  // says, which need not be its target.
  tweens.Scale(*node, 1.5f, 1.0f).SetEase(bounce);
  world.Step(2, 0.25f);
  EXPECT_FLOAT_EQ(node->LocalScale().x, 1.5f);
  world.Step(2, 0.25f);
  EXPECT_FLOAT_EQ(node->LocalScale().x, 1.0f);
}

TEST_F(TweenFixture, IntegerTweenRoundsAndVectorsMoveTogether) {
  std::vector<int> seen;
  tweens.Int(nullptr, 0, 3, 1.0f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
  glm::vec2 v2{};
  tweens.Vec2(nullptr, {0, 0}, {2, 4}, 1.0f, [&](glm::vec2 v) { v2 = v; }).SetEase(Ease::Linear);
  world.Step(5, 0.2f);
  // The exact values are 0.6, 1.2, 1.8, 2.4 and 3, rounded to the nearest integer. The setter runs
  // on each step, even when the rounded value hasn't changed.
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 3}));
  EXPECT_EQ(v2, glm::vec2(2, 4));
}

TEST_F(TweenFixture, ATweenMadeInACompletionStartsNextFrameAndReusesTheSlot) {
  // Declared outside the callback, which stores the new handle here so that it can be followed
  // after the first tween has ended.
  Tween second;
  Tween first = tweens.Float(nullptr, 0, 1, 0.25f, [](float) {}).OnComplete([&] {
    second = tweens.Float(nullptr, 5, 6, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  });
  world.Step(1, 0.25f);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(value, -1.0f);  // not stepped in the frame that made it
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(first == second);
  // The second tween's first step: 0.25 of its 0.5 s, halfway from 5 to 6.
  world.Step(1, 0.25f);
  EXPECT_FLOAT_EQ(value, 5.5f);
  // A later tween reuses the finished slot; the old handle still reads as gone.
  world.Step(1, 0.25f);
  Tween third = tweens.Float(nullptr, 0, 1, 1.0f, [](float) {});
  EXPECT_FALSE(second.IsActive());
  EXPECT_TRUE(third.IsActive());
}

// KillAll returns how many tweens it stopped and touches those of the given node alone. With true
// it also moves them to their end, which is why the other node finds itself at scale 2.
TEST_F(TweenFixture, KillAllOfATarget) {
  Node* other = world.CreateNode("Other");
  tweens.Scale(*node, 2.0f, 1.0f);
  tweens.LocalMove(*node, {1, 0, 0}, 1.0f);
  Tween keep = tweens.Scale(*other, 2.0f, 1.0f);
  EXPECT_EQ(tweens.KillAll(node), 2);
  EXPECT_EQ(tweens.KillAll(other, true), 1);
  EXPECT_EQ(other->LocalScale(), glm::vec3(2));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A zero duration still waits for the next step before it writes its end value. A negative one is
// warned about when the tween is made, before any step, and then behaves like zero. The capture
// has to exist before that call to catch the warning.
TEST_F(TweenFixture, ZeroAndNegativeDurationsEndAtTheFirstStep) {
  tweens.Float(nullptr, 0, 4, 0.0f, [&](float v) { value = v; });
  world.Step(1);
  EXPECT_EQ(value, 4.0f);
  LogCapture log;
  tweens.Float(nullptr, 0, 8, -1.0f, [&](float v) { value = v; });
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "negative or invalid duration"));
  world.Step(1);
  EXPECT_EQ(value, 8.0f);
}

}  // namespace
}  // namespace eng
