/*
 * Drives Animator and AnimatorController with small clips built in code, and reads the outcome
 * from node positions, state names and a journal of enter and exit calls. Most state machine tests
 * share one fixture, which parses a JSON controller afresh for each test and steps a TestWorld by
 * chosen times. The tests after it build their own worlds for hashing, root motion, curve binding
 * and parse errors. Parameter changes and Play calls take effect at the next step, so checks on
 * the state follow a world.Step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrides.h"
#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"

namespace eng {
namespace {

// Writes "<tag> enter <state>" / "<tag> exit <state>" into a shared journal.
std::vector<std::string> journal;

class Recorder : public StateBehaviour {
 public:
  void Configure(const BehaviourFields& f) override { _tag = f.String("tag", "?"); }
  void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { journal.push_back(_tag + " enter " + *s.name); }
  void OnStateExit(Animator&, const AnimatorStateInfo& s) override { journal.push_back(_tag + " exit " + *s.name); }

 private:
  std::string _tag;
};

// Sets an integer parameter on entering its state, as the game's random attack picker does.
class PickVariant : public StateBehaviour {
 public:
  void Configure(const BehaviourFields& f) override { _value = f.Int("value", 0); }
  void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.SetInteger("Variant", _value); }

 private:
  int _value = 0;
};

// Each clip pins x to its own number, so reading the node's x tells which clip is playing: 1 for
// Idle, 2 for Run, 3 for Attack. The empty path means the animator's own node. Clips are
// heap-allocated, so the returned pointers stay valid while the vector grows.
AnimationClip* ClipOf(const std::string& name, float x, float length = 1.0f, bool loop = true) {
  // Holds the root's local x at `x` for the clip's length; kept for the whole run.
  static std::vector<std::unique_ptr<AnimationClip>> owned;
  AnimationClip* clip = owned.emplace_back(std::make_unique<AnimationClip>()).get();
  clip->SetName(name);
  clip->SetLength(length);
  clip->SetLoop(loop);
  clip->AddCurve("", "Node", "localPosition.x", Curve::Constant(x));
  return clip;
}

// Several entries are there for particular tests. Two transitions test the Attack trigger, to show
// that one of them consumes it. Run and Fade name the same clip and so share one override slot.
// Run to Idle is the only transition with a duration, and Attack leaves by exit time alone.
const char* ControllerJson = R"({
  "parameters": [{"name": "IsRun", "type": "bool"}, {"name": "Attack", "type": "trigger"},
                 {"name": "Variant", "type": "int", "default": 0}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "Idle", "behaviours": [{"type": "Recorder", "tag": "idle"}]},
    {"name": "Run", "clip": "Run", "behaviours": [{"type": "Recorder", "tag": "run"}]},
    {"name": "Attack", "clip": "Attack", "behaviours": [{"type": "Recorder", "tag": "attack"},
                                                       {"type": "PickVariant", "value": 2}]},
    {"name": "Fade", "clip": "Run"}
  ],
  "transitions": [
    {"from": "any", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
    {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "IsRun", "mode": "if"}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "IsRun", "mode": "ifNot"}], "duration": 0.5},
    {"from": "Attack", "to": "Idle", "exitTime": 1.0}
  ]})";

struct AnimatorFixture : ::testing::Test {
  static void SetUpTestSuite() {
    // Has to happen before Parse, which reports behaviour types it does not find in the registry.
    StateBehaviourRegistry::Register<Recorder>("Recorder");
    StateBehaviourRegistry::Register<PickVariant>("PickVariant");
  }
  void SetUp() override {
    // The journal is global, so entries of an earlier test would otherwise show up in this one's
    // comparisons.
    journal.clear();
    controller = AnimatorController::Parse(ControllerJson, "Anim/Character.controller",
                                           [](const std::string& path) -> Ref<AnimationClip> {
                                             // The loader stands in for the resource folder: it
                                             // maps a clip path to a clip in memory. Attack is the
                                             // one clip that does not loop, and it lasts 0.5 s.
                                             if (path == "Idle") return ClipOf("Idle", 1.0f);
                                             if (path == "Run") return ClipOf("Run", 2.0f);
                                             if (path == "Attack") return ClipOf("Attack", 3.0f, 0.5f, false);
                                             return {};
                                           });
    ASSERT_TRUE(controller);
    animator->SetController(controller.get());
  }
  std::string State() const {
    auto info = animator->CurrentStateInfo();
    // The name is null until the first update has entered a state.
    return info.name ? *info.name : "(none)";
  }

  // Members are initialized in the order they are declared: the node needs the world, and the
  // animator needs the node.
  TestWorld world;
  Node* node = world.CreateNode("Guard");
  Animator* animator = node->AddComponent<Animator>();
  std::unique_ptr<AnimatorController> controller;
};

TEST_F(AnimatorFixture, EntersTheDefaultStateAndFollowsConditions) {
  EXPECT_EQ(animator->CurrentState(), -1);  // nothing before its first update
  world.Step(1);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 1.0f);
  animator->SetBool("IsRun", true);
  world.Step(1);
  EXPECT_EQ(State(), "Run");
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 2.0f);
  // A transition without a duration leaves the old state before entering the new one; the
  // cross-fade test shows the opposite order.
  EXPECT_EQ(journal, (std::vector<std::string>{"idle enter Idle", "idle exit Idle", "run enter Run"}));
}

TEST_F(AnimatorFixture, ATriggerIsConsumedByExactlyOneTransition) {
  world.Step(1);
  // Both the any-state and the Idle transition test "Attack": only the first fires.
  animator->SetTrigger(Animator::StringToHash("Attack"));
  world.Step(1);
  EXPECT_EQ(State(), "Attack");
  EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Attack")));
  // The end state alone cannot show a double firing, so the enter calls are counted in the
  // journal.
  int attackEnters = 0;
  for (const auto& line : journal) attackEnters += line == "attack enter Attack";
  EXPECT_EQ(attackEnters, 1);
  // The attack clip (0.5 s, exit time 1) runs out and goes back to idle, and stays there.
  world.Step(40);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(animator->GetInteger("Variant"), 2);  // set by the attack state's behaviour
}

TEST_F(AnimatorFixture, AnUnconsumedTriggerWaitsAndResetTriggerClearsIt) {
  // Set and cleared before any update, so no transition ever sees the trigger.
  animator->SetTrigger("Attack");
  animator->ResetTrigger("Attack");
  world.Step(3);
  EXPECT_EQ(State(), "Idle");
  // Set while no transition can take it (the any-state one skips its own state): it stays.
  animator->SetTrigger("Attack");
  world.Step(1);
  EXPECT_EQ(State(), "Attack");
  animator->SetTrigger("Attack");
  world.Step(2);
  EXPECT_EQ(State(), "Attack");
  EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Attack")));
}

// Follows the 0.5 s fade from Run to Idle in three steps of 0.25 s. The first step only starts it,
// the second stands at half weight, where x is 0.5 * 2 + 0.5 * 1 = 1.5, and the third ends it with
// x at Idle's 1.
TEST_F(AnimatorFixture, CrossFadeBlendsAndOrdersEnterAndExit) {
  animator->SetBool("IsRun", true);
  world.Step(2);
  // Drops the entries from reaching Run, so the journal holds the fade alone.
  journal.clear();
  animator->SetBool("IsRun", false);
  world.Step(1, 0.25f);  // the 0.5 s fade starts: Idle enters now, Run leaves at its end
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(journal, (std::vector<std::string>{"idle enter Idle"}));
  world.Step(1, 0.25f);  // halfway: x between Run's 2 and Idle's 1
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_NEAR(node->LocalPosition().x, 1.5f, 1e-5f);
  world.Step(1, 0.25f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 1.0f);
  // Both states are active during a fade, so the new one is entered at its start and the old one
  // exits only at its end.
  EXPECT_EQ(journal, (std::vector<std::string>{"idle enter Idle", "run exit Run"}));
}

TEST_F(AnimatorFixture, AnOverrideSlotReplacesTheClipOfItsStates) {
  auto overrides = std::make_shared<AnimatorOverrides>(controller.get());
  animator->SetOverrides(overrides);
  // An override set with no replacements changes nothing: Idle still plays its own clip.
  world.Step(1);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 1.0f);
  // "Idle" is the slot of the Idle state; replacing it switches the playing clip in place.
  EXPECT_TRUE(overrides->Set("Idle", ClipOf("ScaredIdle", 7.0f)));
  world.Step(1);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 7.0f);
  EXPECT_EQ(overrides->Get("Idle")->Name(), "ScaredIdle");
  // The slot "Run" serves two states; the shared controller itself is untouched.
  overrides->Set("Run", ClipOf("Sprint", 9.0f));
  // Fade was never entered; its clip is looked up through the overrides, which shows that the
  // replacement reaches both states using the slot.
  EXPECT_EQ(animator->ClipOf(controller->FindState("Fade"))->Name(), "Sprint");
  EXPECT_EQ(controller->SlotClip("Run")->Name(), "Run");
  // Null gives the slot its own clip back; an unknown slot is refused.
  overrides->Set("Idle", nullptr);
  world.Step(1);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 1.0f);
  LogCapture log;
  EXPECT_FALSE(overrides->Set("Swim", ClipOf("Swim", 0.0f)));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no slot 'Swim'"));
}

// The second argument is a start position as a fraction of the clip. Starting at 0.5, a step of
// 0.1 s on the 1 s Run clip gives 0.6. Until that step the old state is still reported.
TEST_F(AnimatorFixture, PlaySwitchesAtTheNextUpdate) {
  world.Step(1);
  animator->Play("Run", 0.5f);
  EXPECT_EQ(State(), "Idle");
  world.Step(1, 0.1f);
  EXPECT_EQ(State(), "Run");
  EXPECT_NEAR(animator->CurrentStateInfo().normalizedTime, 0.6f, 1e-5f);
}

// The clip lasts 1 s, so normalized time equals seconds played. The first step gives 0.1; five
// steps while disabled and five at time scale 0 add nothing; five on real time add 0.5, giving
// 0.6.
TEST_F(AnimatorFixture, DisabledAnimatorFreezesAndRealTimeIgnoresTheTimeScale) {
  world.Step(1, 0.1f);
  animator->SetEnabled(false);
  world.Step(5, 0.1f);
  EXPECT_NEAR(animator->CurrentStateInfo().normalizedTime, 0.1f, 1e-5f);
  animator->SetEnabled(true);
  world.GetClock().timeScale = 0.0f;
  world.Step(5, 0.1f);
  EXPECT_NEAR(animator->CurrentStateInfo().normalizedTime, 0.1f, 1e-5f);
  animator->SetUpdateTime(AnimTime::Real);
  world.Step(5, 0.1f);
  EXPECT_NEAR(animator->CurrentStateInfo().normalizedTime, 0.6f, 1e-5f);
}

// Covers an unknown name, a parameter of another type, and an unknown id. A call by id has no name
// to report, so its message carries the number.
TEST_F(AnimatorFixture, WrongParameterCallsWarnAndChangeNothing) {
  struct Case {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[&] { animator->SetBool("Swim", true); }, "SetBool: parameter 'Swim' does not exist"},
      {[&] { animator->SetInteger("IsRun", 3); }, "SetInteger: parameter 'IsRun' is a bool, not a int"},
      {[&] { animator->SetTrigger("IsRun"); }, "SetTrigger: parameter 'IsRun' is a bool, not a trigger"},
      {[&] { animator->SetBool(12345, true); }, "SetBool: parameter with id 12345 does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    LogCapture log;
    c.call();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.message));
  }
  EXPECT_FALSE(animator->GetBool("IsRun"));
  // Had one of the calls set IsRun or Attack, these steps would have moved the animator out of
  // Idle.
  world.Step(2);
  EXPECT_EQ(State(), "Idle");
}

// Both expected values are above the int range, so they are cast to the signed form that the hash
// is compared in.
TEST(AnimatorHash, IsStableFnv1a) {
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
  EXPECT_NE(Animator::StringToHash("IsRun"), Animator::StringToHash("IsWeapon"));
}

// With root motion on, the clip's change in position is added to the node and turned by its
// facing. A 90 degree yaw sends the clip's forward z along world +x, so 1.5 loops of 2 units end
// at x = 3 and z = 0. The jump from 2 back to 0 at the loop's end must not count as movement.
TEST(AnimatorRootMotion, MovesTheNodeByTheClipsChangeAlongItsFacing) {
  TestWorld world;
  Node* node = world.CreateNode("Big");
  node->SetLocalEulerAngles({0, 90, 0});  // facing +X
  auto clip = std::make_unique<AnimationClip>();
  clip->SetName("Walk");
  clip->SetLength(1.0f);
  clip->SetLoop(true);
  clip->AddCurve("", "Node", "localPosition.z", Curve::Linear(0, 0, 1, 2));  // 2 units forward per loop
  auto controller = std::make_unique<AnimatorController>();
  controller->AddState("Walk", clip.get());
  auto* animator = node->AddComponent<Animator>();
  animator->SetController(controller.get());
  animator->SetApplyRootMotion(true);
  animator->SetAvatarName("big_unitAvatar");
  world.Step(30, 0.05f);  // 1.5 s: one and a half loops
  EXPECT_NEAR(node->LocalPosition().x, 3.0f, 1e-4f);
  EXPECT_NEAR(node->LocalPosition().z, 0.0f, 1e-4f);
  // Off: the curve places the node again.
  animator->SetApplyRootMotion(false);
  world.Step(1, 0.25f);  // 1.75 s: local 0.75
  // Now the curve writes local z directly, without turning it by the facing: at 0.75 of the loop
  // it is 2 * 0.75 = 1.5.
  EXPECT_NEAR(node->LocalPosition().z, 1.5f, 1e-4f);
  EXPECT_EQ(animator->AvatarName(), "big_unitAvatar");
}

// Clips built in code may gain curves after an animator has bound them; the binding used to
// keep pointers into the clip's curve list, which the new curves moved.
TEST(AnimatorBinding, AClipThatGainsCurvesIsBoundAgain) {
  TestWorld world;
  Node* node = world.CreateNode("Body");
  std::vector<Node*> parts;
  for (int i = 0; i < 12; ++i) parts.push_back(world.CreateNode("P" + std::to_string(i), node));
  auto clip = std::make_unique<AnimationClip>();
  clip->SetName("Grow");
  clip->SetLength(1.0f);
  clip->AddCurve("P0", "Node", "localPosition.x", Curve::Constant(1.0f));
  auto controller = std::make_unique<AnimatorController>();
  controller->AddState("Grow", clip.get());
  auto* animator = node->AddComponent<Animator>();
  animator->SetController(controller.get());
  world.Step(1);
  EXPECT_EQ(parts[0]->LocalPosition().x, 1.0f);
  // Each added curve holds its part's own index, so a curve bound to the wrong node shows up as a
  // wrong y. P0 gets no new curve and must keep x at 1.
  for (int i = 1; i < 12; ++i)
    clip->AddCurve("P" + std::to_string(i), "Node", "localPosition.y", Curve::Constant(static_cast<float>(i)));
  world.Step(1);
  EXPECT_EQ(parts[0]->LocalPosition().x, 1.0f);
  for (int i = 1; i < 12; ++i) EXPECT_EQ(parts[static_cast<size_t>(i)]->LocalPosition().y, static_cast<float>(i)) << i;
}

// Records, when enabled, where another node is in the world.
class WhereIsOnEnable : public Component {
 public:
  // Has to be set before the node is enabled, because OnEnabled uses it without a check.
  Node* watched = nullptr;
  // The arm's x runs from 0 to 6, so a negative value means the hook has not run yet.
  float seenX = -1.0f, localX = -1.0f;
  void OnEnabled() override {
    seenX = watched->Position().x;
    localX = watched->LocalPosition().x;
  }
};

// Bones are written in one batch, but a property that runs hooks (the active flag) must find
// the bones written before it already in their new world place.
TEST(AnimatorBinding, HooksRunByAnAnimatedFlagSeeTheBonesWrittenBeforeIt) {
  TestWorld world;
  Node* node = world.CreateNode("Body");
  Node* arm = world.CreateNode("Arm", node);
  Node* flag = world.CreateNode("Flag", node);
  // Made inactive before the hook is added, so that OnEnabled waits for the clip to raise the flag
  // instead of running while watched is still null.
  flag->SetActive(false);
  auto* hook = flag->AddComponent<WhereIsOnEnable>();
  hook->watched = arm;
  auto clip = std::make_unique<AnimationClip>();
  clip->SetName("Reach");
  clip->SetLength(1.0f);
  clip->AddCurve("Arm", "Node", "localPosition.x", Curve::Linear(0, 0, 1, 6));
  Curve on;
  // Step keys hold their value until the next key, so the flag stays off until 0.5 s and then
  // switches on without passing through values in between.
  on.AddKey({0.0f, 0.0f, 0.0f, Curve::Step});
  on.AddKey({0.5f, 1.0f, 0.0f, Curve::Step});
  clip->AddCurve("Flag", "Node", "active", on);
  auto controller = std::make_unique<AnimatorController>();
  controller->AddState("Reach", clip.get());
  node->AddComponent<Animator>()->SetController(controller.get());
  // Stops at the first step that ran the hook. The cap of 40 turns a hook that never runs into a
  // failed assertion instead of an endless loop.
  for (int i = 0; i < 40 && hook->seenX < 0.0f; ++i) {
    world.Step(1);
    (void)arm->Position();  // a clean cache, as a renderer or the physics leaves it
  }
  // At 0.5 s the arm's curve gives 6 * 0.5 = 3, so a value above 2.9 shows that the arm was
  // written before the flag.
  ASSERT_GT(hook->localX, 2.9f);
  // Body stays at the origin, so the arm's world x equals its local x. A world position left from
  // the step before would be smaller.
  EXPECT_EQ(hook->seenX, hook->localX);
}

// Each message starts with the name given to Parse, here "C", followed by the path to the faulty
// entry, with indexes counted from 0. A bad entry never fails the whole parse: a controller still
// comes back, and a faulty transition is left out of it.
TEST(AnimatorControllerParse, BadEntriesAreReportedWithPath) {
  StateBehaviourRegistry::Register<Recorder>("Recorder");
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"parameters": [{"name": "A", "type": "float"}]})", "C.parameters[0].type: unknown parameter type 'float'"},
      {R"({"parameters": [{"name": "A"}, {"name": "A"}]})", "C.parameters[1].name: parameter 'A' defined twice"},
      {R"({"states": [{"name": "S", "clip": "Missing"}]})", "C.states[0].clip: clip 'Missing' could not be loaded"},
      {R"({"states": [{"name": "S", "behaviours": [{"type": "Nope"}]}]})",
       "C.states[0].behaviours[0].type: unknown state behaviour type 'Nope'"},
      {R"({"states": [{"name": "S"}], "defaultState": "T"})", "C.defaultState: no state 'T'"},
      {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "X", "exitTime": 1}]})",
       "C.transitions[0].to: no state 'X'"},
      {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "S"}]})",
       "C.transitions[0]: a transition needs a condition or an exit time"},
      {R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "S"}],
          "transitions": [{"from": "any", "to": "S", "conditions": [{"parameter": "T", "mode": "ifNot"}]}]})",
       "C.transitions[0].conditions[0].mode: 'ifNot' does not apply to parameter 'T'"},
      {R"({"states": [{"name": "S"}], "transitions": [{"from": "any", "to": "S", "conditions": [{"parameter": "Q"}]}]})",
       "C.transitions[0].conditions[0].parameter: no parameter 'Q'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    // This loader finds no clip at all, which is what makes the case with the clip 'Missing' fail.
    auto controller = AnimatorController::Parse(c.json, "C", [](const std::string&) { return Ref<AnimationClip>(); });
    ASSERT_TRUE(controller);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message))
        << (log.Entries().empty() ? "(nothing logged)" : log.Entries()[0].message);
    EXPECT_TRUE(controller->Transitions().empty());
  }
}

}  // namespace
}  // namespace eng
