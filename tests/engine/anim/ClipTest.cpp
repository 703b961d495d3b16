/*
 * Drives animation clips end to end, from JSON text to the poses and events they cause on nodes.
 * The fixture tests parse a clip, wrap it in a controller with one state, hand that to an Animator
 * and step a TestWorld by fixed amounts, then read node transforms or the keys an EventLog heard.
 * Other tests call the clip directly to pin down its event windows, its parse errors and its
 * defaults. Play has to come before the first Step whose result is checked, because it is what
 * gives the Animator its controller.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipEventReceiver.h"
#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"

namespace eng {
namespace {

// Hears clip events and notes the animator's playback time of each.
class EventLog : public Component, public ClipEventReceiver {
 public:
  // Stores the key alone, in firing order and with repeats kept, so the size of the list counts
  // firings.
  void OnClipEvent(const std::string& key) override { keys.push_back(key); }
  std::vector<std::string> keys;
};

// AddState gets a raw pointer, so the caller keeps the clip alive for as long as the controller is
// in use.
std::unique_ptr<AnimatorController> OneState(AnimationClip* clip) {
  auto c = std::make_unique<AnimatorController>();
  c->AddState("Main", clip);
  return c;
}

// Members initialise in declaration order: the world must exist before its nodes, and Character
// and Body before Arm. The resulting tree makes "Body/Arm" the arm's path relative to the
// Animator's node.
struct ClipFixture : ::testing::Test {
  TestWorld world;
  Node* root = world.CreateNode("Character");
  Node* arm = world.CreateNode("Arm", world.CreateNode("Body", root));
  Animator* animator = root->AddComponent<Animator>();
  EventLog* events = root->AddComponent<EventLog>();

  // Both objects stay in the fixture after Play returns, since the controller and the animator are
  // handed only raw pointers to them.
  void Play(const char* json) {
    clip = AnimationClip::Parse(json, "Anim/Test.anim");
    ASSERT_TRUE(clip);
    controller = OneState(clip.get());
    animator->SetController(controller.get());
  }
  std::unique_ptr<AnimationClip> clip;
  std::unique_ptr<AnimatorController> controller;
};

TEST_F(ClipFixture, SamplesBonesByRelativePathAtExactTimes) {
  Play(R"({"length": 1, "curves": [
      {"path": "Body/Arm", "property": "localPosition.y", "curve": [[0, 0], [1, 2]]},
      {"path": "Body/Arm", "property": "localRotation.y", "curve": [[0, 0], [1, 90]]},
      {"path": "", "property": "localScale.x", "curve": [[0, 1], [0.5, 3], [1, 1]]}]})");
  // At 0.25 s the arm is a quarter of the way, so 2 * 0.25 = 0.5 and 90 * 0.25 = 22.5. The scale
  // is halfway to its key at 0.5, which gives 2.
  world.Step(1, 0.25f);
  EXPECT_FLOAT_EQ(arm->LocalPosition().y, 0.5f);
  EXPECT_NEAR(arm->LocalEulerAngles().y, 22.5f, 1e-3f);
  EXPECT_FLOAT_EQ(root->LocalScale().x, 2.0f);
  // Channels the clip does not animate stay as they were.
  EXPECT_EQ(arm->LocalPosition().x, 0.0f);
  EXPECT_EQ(root->LocalScale().y, 1.0f);
  world.Step(1, 0.25f);
  EXPECT_FLOAT_EQ(arm->LocalPosition().y, 1.0f);
  EXPECT_FLOAT_EQ(root->LocalScale().x, 3.0f);
  // A clip that does not loop holds its last pose.
  world.Step(4, 0.25f);
  // The steps add up to 1.5 s, past the length of 1, so the value is that of the last key.
  EXPECT_FLOAT_EQ(arm->LocalPosition().y, 2.0f);
}

TEST_F(ClipFixture, LoopingClipWrapsAndActiveFlagSteps) {
  Play(R"({"length": 1, "loop": true, "curves": [
      {"path": "Body/Arm", "property": "localPosition.x", "curve": [[0, 0], [1, 1]]},
      {"path": "Body/Arm", "property": "active", "curve": [[0, 1], [0.5, 0], [1, 0]]}]})");
  // 1.25 s wraps to 0.25 s. The flag's curve still holds the 1 of its first key there, where a
  // blend towards 0 would already be at 0.5.
  world.Step(5, 0.25f);  // 1.25 s
  EXPECT_FLOAT_EQ(arm->LocalPosition().x, 0.25f);
  EXPECT_TRUE(arm->ActiveSelf());
  world.Step(1, 0.25f);  // 1.5 s: the flag falls at the key, not before
  EXPECT_FALSE(arm->ActiveSelf());
}

TEST_F(ClipFixture, EventsFireAtTheirTimeAndOnlyOnce) {
  Play(R"({"length": 1, "events": [{"time": 0, "key": "start"}, {"time": 0.5, "key": "half"},
                                   {"time": 1, "key": "end"}]})");
  // The first step covers 0 to 0.25 and has to include its own start, or an event at time 0 would
  // never be heard.
  world.Step(1, 0.25f);
  EXPECT_EQ(events->keys, (std::vector<std::string>{"start"}));
  // A window includes its end, so "half" fires in this step and must not fire again in the next
  // one, which starts at 0.5.
  world.Step(1, 0.25f);  // exactly 0.5
  EXPECT_EQ(events->keys, (std::vector<std::string>{"start", "half"}));
  world.Step(1, 0.25f);
  world.Step(1, 0.25f);  // exactly 1.0
  world.Step(4, 0.25f);  // held at the end: nothing more
  EXPECT_EQ(events->keys, (std::vector<std::string>{"start", "half", "end"}));
}

TEST_F(ClipFixture, AnEventAtALoopingClipsEndFiresOncePerLoop) {
  world.GetClock().maxFrameStep = 2.0f;  // let one frame cover several loops
  Play(R"({"length": 0.5, "loop": true, "events": [{"time": 0.5, "key": "end"}]})");
  // Steps that land on the seam exactly, and steps of 1/60 s whose sum drifts around it.
  world.Step(1, 0.5f);
  EXPECT_EQ(events->keys.size(), 1u);
  world.Step(1, 0.5f);
  EXPECT_EQ(events->keys.size(), 2u);
  // The count goes from 2 to 5 even though 1/60 has no exact float value: a frame ending just
  // short of a seam or just past it must neither lose the event nor double it.
  world.Step(90, 1.0f / 60.0f);  // 1.5 s more: three loops
  EXPECT_EQ(events->keys.size(), 5u);
  // One long step over several loops fires once per loop passed.
  world.Step(1, 1.0f);
  // 1.0 s over a length of 0.5 passes two seams, so 5 + 2 = 7.
  EXPECT_EQ(events->keys.size(), 7u);
}

TEST_F(ClipFixture, EventsReachOnlyEnabledReceiversOfTheAnimatedNode) {
  // Sits on a descendant of the animated node, to show that events are not passed down the tree
  // even to a bone.
  auto* other = arm->AddComponent<EventLog>();
  auto* off = root->AddComponent<EventLog>();
  off->SetEnabled(false);
  Play(R"({"length": 1, "events": [{"time": 0.1, "key": "hit"}]})");
  world.Step(1, 0.2f);
  EXPECT_EQ(events->keys.size(), 1u);
  EXPECT_TRUE(other->keys.empty());
  EXPECT_TRUE(off->keys.empty());
}

// Times here run on across loops instead of wrapping, so 2.0 is the end of the second loop of a
// clip of length 1.
TEST(ClipEvents, WindowsTileTheTimeline) {
  AnimationClip clip;
  clip.SetLength(1.0f);
  clip.SetLoop(true);
  clip.AddEvent(0.0f, "zero");
  clip.AddEvent(1.0f, "one");
  std::vector<std::string> seen;
  auto note = [&](const ClipEvent& e) { seen.push_back(e.key); };
  // The flag makes this window include its start, which only the first one needs. The later two
  // pass false because 0.5 and 1.0 already belonged to the window before.
  clip.ForEachEventBetween(0.0, 0.5, true, note);
  clip.ForEachEventBetween(0.5, 1.0, false, note);
  clip.ForEachEventBetween(1.0, 2.0, false, note);
  // 0 once at the start, then the seam at 1 and 2 carries "one" of the loop ending and
  // "zero" of the next one.
  EXPECT_EQ(seen, (std::vector<std::string>{"zero", "one", "zero", "one", "zero"}));
}

// Each bad entry is curve 0 and a good one follows it. The bad one must be logged under its index
// and dropped, leaving one curve. An entry without "component" is looked up on Node, as the first
// message shows.
TEST(ClipParse, BadEntriesAreReportedWithPathAndTheRestLoads) {
  struct Case {
    const char* entry;
    const char* message;
  } cases[] = {
      {R"({"property": "localPosition.q", "curve": [[0, 0]]})", "curves[0].property: no animatable property 'Node.localPosition.q'"},
      {R"({"component": "Sprite", "property": "alpha", "curve": [[0, 0]]})", "curves[0].property: no animatable property 'Sprite.alpha'"},
      {R"({"property": "localScale.x"})", "curves[0].curve: missing"},
      {R"({"property": "localScale.x", "curve": []})", "curves[0].curve: has no keys"},
      {R"({"property": "localScale.x", "curve": [[0, "x"]]})", "curves[0].curve[0][1]: expected a number"},
      {R"({"path": 3, "property": "localScale.x", "curve": [[0, 1]]})", "curves[0].path: expected a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // A new capture for each case, so a message from an earlier case cannot satisfy this one.
    LogCapture log;
    std::string json = std::string(R"({"length": 1, "curves": [)") + c.entry +
                       R"(, {"property": "localPosition.x", "curve": [[0, 0], [1, 1]]}]})";
    auto clip = AnimationClip::Parse(json, "Anim/Bad.anim");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Anim/Bad.anim.") + c.message))
        << (log.Entries().empty() ? "(nothing logged)" : log.Entries()[0].message);
    EXPECT_EQ(clip->Curves().size(), 1u);
  }
  LogCapture log;
  // The first event lies beyond the stated length of 1 and the second has no time; both are
  // dropped while the clip itself still loads.
  auto clip = AnimationClip::Parse(R"({"length": 1, "events": [{"time": 2, "key": "late"}, {"key": "x"}]})", "Anim/E.anim");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->Events().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Anim/E.anim.events[0].time: outside the clip"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Anim/E.anim.events[1]: an event needs"));
  // A top level that is not an object leaves nothing to load, so the result is null and not an
  // empty clip.
  EXPECT_EQ(AnimationClip::Parse("[1, 2]", "Anim/Array.anim"), nullptr);
}

// The name is the file name without folder or extension. With no "length" given, the clip reaches
// to its latest key or event: the curve ends at 0.75 and the event is at 1.5, so the length is
// 1.5.
TEST(ClipParse, NameAndLengthDefaults) {
  auto clip = AnimationClip::Parse(R"({"curves": [{"property": "localScale.x", "curve": [[0, 1], [0.75, 2]]}],
                                       "events": [{"time": 1.5, "key": "late"}]})",
                                   "Characters/Anim/Run.anim");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Run");
  EXPECT_FLOAT_EQ(clip->Length(), 1.5f);
  EXPECT_FALSE(clip->Loop());
}

TEST_F(ClipFixture, AMissingBoneIsReportedOnceAndTheOthersStillPlay) {
  // Capturing starts before Play, so a report counts whether it comes at parsing, at binding or
  // during a step.
  LogCapture log;
  Play(R"({"length": 1, "curves": [
      {"path": "Body/Leg", "property": "localPosition.x", "curve": [[0, 0], [1, 1]]},
      {"path": "Body/Arm", "property": "localPosition.x", "curve": [[0, 0], [1, 1]]}]})");
  // Ten frames reach 0.5 s, and a report made on each frame would show up as ten entries.
  world.Step(10, 0.05f);
  EXPECT_FLOAT_EQ(arm->LocalPosition().x, 0.5f);
  int warnings = 0;
  for (const auto& e : log.Entries())
    if (e.message.find("Body/Leg") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace eng
