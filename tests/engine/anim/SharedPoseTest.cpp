// Crowds of animators: shared samples must give every member exactly the pose it would
// sample alone, and far sampling must never move a clip event or root motion.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrides.h"
#include "engine/anim/ClipEventReceiver.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/TestWorld.h"

namespace eng {
namespace {

// A wobbly curve: smooth keys, so neighbouring times give different values.
Curve Wave(float amplitude, float length, float phase) {
  Curve c;
  for (int k = 0; k <= 4; ++k) {
    float t = length * static_cast<float>(k) / 4.0f;
    c.AddKey({t, amplitude * (k % 2 ? 1.0f : -0.5f) + phase, 0.5f * amplitude, -0.3f * amplitude});
  }
  return c;
}

// Whole rotations on the hips and spine, one angle alone on the head (its other two angles
// stay as the node holds them), and the hips' height alone.
std::unique_ptr<AnimationClip> BodyClip(const char* name, float amplitude, float length, bool loop) {
  auto clip = std::make_unique<AnimationClip>();
  clip->SetName(name);
  clip->SetLength(length);
  clip->SetLoop(loop);
  for (const char* path : {"Hips", "Hips/Spine"})
    for (const char* axis : {"localRotation.x", "localRotation.y", "localRotation.z"})
      clip->AddCurve(path, "Node", axis, Wave(amplitude, length, static_cast<float>(axis[14] - 'x') * 7.0f));
  clip->AddCurve("Hips/Spine/Head", "Node", "localRotation.x", Wave(0.5f * amplitude, length, 3.0f));
  clip->AddCurve("Hips", "Node", "localPosition.y", Wave(0.05f, length, 0.5f));
  return clip;
}

struct Clips {
  std::unique_ptr<AnimationClip> idle = BodyClip("Idle", 10.0f, 2.0f, true);
  std::unique_ptr<AnimationClip> run = BodyClip("Run", 40.0f, 0.6f, true);
  std::unique_ptr<AnimationClip> runWide = BodyClip("RunWide", 60.0f, 0.6f, true);
  std::unique_ptr<AnimatorController> controller = std::make_unique<AnimatorController>();
  Clips() {
    controller->AddParameter("IsRun", AnimParamType::Bool);
    controller->AddState("Idle", idle.get());
    controller->AddState("Run", run.get());
    controller->AddTransition({0, 1, {{0, ConditionMode::If, 0}}, false, 0, 0.1f});
    controller->AddTransition({1, 0, {{0, ConditionMode::IfNot, 0}}, false, 0, 0.15f});
  }
};

struct Body {
  Node* root = nullptr;
  Animator* animator = nullptr;
  std::vector<Node*> bones;
};

Body MakeBody(TestWorld& world, const Clips& clips, AnimationClip* runOverride, glm::vec3 at = {}) {
  Body b;
  b.root = world.CreateNode("Model");
  b.root->SetLocalPosition(at);
  Node* hips = world.CreateNode("Hips", b.root);
  Node* spine = world.CreateNode("Spine", hips);
  Node* head = world.CreateNode("Head", spine);
  head->SetLocalEulerAngles({0, 20, 5});
  b.bones = {hips, spine, head};
  b.animator = b.root->AddComponent<Animator>();
  b.animator->SetController(clips.controller.get());
  auto overrides = std::make_shared<AnimatorOverrides>(clips.controller.get());
  if (runOverride) overrides->Set("Run", runOverride);
  b.animator->SetOverrides(overrides);
  return b;
}

// Each member against a twin alone in its own world (so nothing can be shared with it), driven
// by the same calls on the same frames: every bone's local pose must be bitwise the same.
TEST(SharedPoses, EachMemberGetsExactlyThePoseItWouldSampleAlone) {
  struct Member {
    const char* name;
    int runFrom;  // frame IsRun goes on, -1 never
    int runTo;    // frame it goes off again, -1 never
    bool wideRun;
  };
  const std::vector<Member> members = {
      {"runs from frame 10", 10, -1, false},  {"runs from frame 10 too", 10, -1, false},
      {"and a third", 10, -1, false},         {"recruited at frame 13", 13, -1, false},
      {"stays idle", -1, -1, false},          {"runs from 10 with another clip", 10, -1, true},
      {"stops at frame 40", 10, 40, false},
  };
  Clips clips;
  TestWorld crowd;
  std::vector<Body> bodies;
  std::vector<std::unique_ptr<TestWorld>> twinWorlds;
  std::vector<Body> twins;
  for (const Member& m : members) {
    AnimationClip* run = m.wideRun ? clips.runWide.get() : nullptr;
    bodies.push_back(MakeBody(crowd, clips, run));
    twinWorlds.push_back(std::make_unique<TestWorld>());
    twins.push_back(MakeBody(*twinWorlds.back(), clips, run));
  }
  auto* system = crowd.GetOrAddSystem<AnimationSystem>();
  bool shared = false;
  for (int frame = 0; frame < 70; ++frame) {
    for (size_t i = 0; i < members.size(); ++i) {
      if (frame == members[i].runFrom) bodies[i].animator->SetBool("IsRun", true), twins[i].animator->SetBool("IsRun", true);
      if (frame == members[i].runTo) bodies[i].animator->SetBool("IsRun", false), twins[i].animator->SetBool("IsRun", false);
    }
    crowd.Step(1);
    for (auto& w : twinWorlds) w->Step(1);
    shared = shared || system->Samples().Sampled() < system->Samples().Requests();
    for (size_t i = 0; i < members.size(); ++i) {
      SCOPED_TRACE(std::string(members[i].name) + ", frame " + std::to_string(frame));
      for (size_t b = 0; b < bodies[i].bones.size(); ++b) {
        ASSERT_EQ(bodies[i].bones[b]->LocalRotation(), twins[i].bones[b]->LocalRotation()) << "bone " << b;
        ASSERT_EQ(bodies[i].bones[b]->LocalPosition(), twins[i].bones[b]->LocalPosition()) << "bone " << b;
      }
    }
  }
  EXPECT_TRUE(shared);
  // Frame 69, nobody fading: the three from frame 10 share the run; the recruit, the wide
  // runner, the idler and the one that stopped each sample their own.
  EXPECT_EQ(system->Samples().Requests(), members.size());
  EXPECT_EQ(system->Samples().Sampled(), 5u);
}

// Out of a cross-fade each bone takes the clip's values as they stand, worked out here from
// the curves themselves: whole rotations, a single angle over the angles the node holds, the
// hips' height over the position it holds, with and without root motion (which moves the
// animated node itself, never a bone).
TEST(SharedPoses, ABonesPoseIsTheClipsValuesOverWhatTheNodeHolds) {
  for (bool rootMotion : {false, true}) {
    SCOPED_TRACE(rootMotion ? "root motion on" : "root motion off");
    auto clip = BodyClip("Solo", 25.0f, 0.8f, true);
    AnimatorController controller;
    controller.AddState("Solo", clip.get());
    TestWorld world;
    Node* root = world.CreateNode("Model");
    Node* hips = world.CreateNode("Hips", root);
    hips->SetLocalPosition({0.3f, 1.0f, -0.2f});
    Node* spine = world.CreateNode("Spine", hips);
    Node* head = world.CreateNode("Head", spine);
    head->SetLocalEulerAngles({0, 20, 5});
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(&controller);
    animator->SetApplyRootMotion(rootMotion);
    auto value = [&](const char* path, const char* key, int channel, float t) {
      for (const auto& c : clip->Curves())
        if (c.path == path && c.target.key == key && c.target.channel == channel) return c.curve.Evaluate(t);
      ADD_FAILURE() << path << " " << key << " " << channel;
      return 0.0f;
    };
    auto whole = [&](const char* path, float t) {
      return glm::normalize(QuatFromEulerDegrees({value(path, "Node.localRotation", 0, t),
                                                  value(path, "Node.localRotation", 1, t),
                                                  value(path, "Node.localRotation", 2, t)}));
    };
    double time = 0.0;
    for (int frame = 0; frame < 12; ++frame) {
      glm::vec3 headHeld = head->LocalEulerAngles();
      animator->Advance(0.13f);
      time += static_cast<double>(0.13f);
      float t = clip->LocalTime(time);
      SCOPED_TRACE("frame " + std::to_string(frame));
      EXPECT_EQ(hips->LocalRotation(), whole("Hips", t));
      EXPECT_EQ(spine->LocalRotation(), whole("Hips/Spine", t));
      EXPECT_EQ(hips->LocalPosition(), glm::vec3(0.3f, value("Hips", "Node.localPosition", 1, t), -0.2f));
      EXPECT_EQ(head->LocalRotation(), glm::normalize(QuatFromEulerDegrees(
                                           {value("Hips/Spine/Head", "Node.localRotation", 0, t), headHeld.y, headHeld.z})));
      EXPECT_EQ(root->LocalPosition(), glm::vec3(0.0f));
    }
  }
}

// Animators trust their bones to be alive while no object has died: a bone destroyed in play,
// however it goes, is left alone from then on, and the rest of the skeleton and the crowd
// keep moving.
TEST(SharedPoses, ABoneDestroyedInPlayIsLeftAloneAndTheRestMoveOn) {
  for (bool now : {false, true}) {
    SCOPED_TRACE(now ? "destroyed at once" : "destroyed at the end of the frame");
    Clips clips;
    TestWorld crowd;
    Body a = MakeBody(crowd, clips, nullptr), b = MakeBody(crowd, clips, nullptr);
    crowd.GetOrAddSystem<AnimationSystem>();
    for (Body* body : {&a, &b}) body->animator->SetBool("IsRun", true);
    crowd.Step(5);
    Node* head = a.bones[2];
    if (now)
      crowd.DestroyNow(head);
    else
      crowd.Destroy(head);
    glm::quat hips = a.bones[0]->LocalRotation(), otherHips = b.bones[0]->LocalRotation();
    crowd.Step(5);
    EXPECT_EQ(a.bones[1]->ChildCount(), 0u);
    EXPECT_NE(a.bones[0]->LocalRotation(), hips);
    EXPECT_NE(b.bones[0]->LocalRotation(), otherHips);
  }
}

// Journals every clip event with the frame it came on.
class EventLog : public Component, public ClipEventReceiver {
 public:
  std::vector<std::string>* log = nullptr;
  int* frame = nullptr;
  void OnClipEvent(const std::string& key) override {
    log->push_back(GetNode().Name() + ":" + key + "@" + std::to_string(*frame));
  }
};

// The same crowd in windowed play with far sampling and headless: the events, their frames,
// and the root motion are the same; only the far members' bones skip frames.
TEST(SharedPoses, FarSamplingSkipsPosesButNeverEventsOrRootMotion) {
  auto attack = std::make_unique<AnimationClip>();
  attack->SetName("Attack");
  attack->SetLength(0.5f);
  attack->SetLoop(true);
  attack->AddCurve("Hips", "Node", "localRotation.x", Wave(30.0f, 0.5f, 0.0f));
  attack->AddCurve("Hips", "Node", "localRotation.y", Wave(20.0f, 0.5f, 1.0f));
  attack->AddCurve("Hips", "Node", "localRotation.z", Wave(10.0f, 0.5f, 2.0f));
  attack->AddCurve("", "Node", "localPosition.z", Curve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
  attack->AddEvent(0.1f, "Swing");
  attack->AddEvent(0.35f, "Hit");
  AnimatorController controller;
  controller.AddState("Attack", attack.get());

  struct Run {
    TestWorld world;
    std::vector<std::string> log;
    int frame = 0;
    std::vector<Node*> roots, hips;
    std::vector<int> hipWrites;
  };
  auto build = [&](Run& r, bool windowed) {
    r.world.SetRenderingEnabled(windowed);
    const float distances[] = {1.0f, 40.0f, 60.0f, 2.0f, 80.0f};
    for (int i = 0; i < 5; ++i) {
      Node* root = r.world.CreateNode("M" + std::to_string(i));
      root->SetLocalPosition({distances[i], 0, 0});
      Node* hips = r.world.CreateNode("Hips", root);
      auto* a = root->AddComponent<Animator>();
      a->SetController(&controller);
      a->SetApplyRootMotion(true);
      auto* log = root->AddComponent<EventLog>();
      log->log = &r.log;
      log->frame = &r.frame;
      r.roots.push_back(root);
      r.hips.push_back(hips);
      r.hipWrites.push_back(0);
    }
    FarSampling far;
    far.nearDistance = 10.0f;
    far.farInterval = 3;
    far.viewer = [](glm::vec3& at) {
      at = glm::vec3(0.0f);
      return true;
    };
    r.world.GetOrAddSystem<AnimationSystem>()->SetFarSampling(far);
  };
  Run windowed, headless;
  build(windowed, true);
  build(headless, false);
  for (int frame = 0; frame < 90; ++frame) {
    for (Run* r : {&windowed, &headless}) {
      r->frame = frame;
      std::vector<glm::quat> before;
      for (Node* h : r->hips) before.push_back(h->LocalRotation());
      r->world.Step(1);
      for (size_t i = 0; i < r->hips.size(); ++i) r->hipWrites[i] += r->hips[i]->LocalRotation() != before[i];
    }
    for (size_t i = 0; i < windowed.roots.size(); ++i)
      ASSERT_EQ(windowed.roots[i]->LocalPosition(), headless.roots[i]->LocalPosition()) << "M" << i << " frame " << frame;
  }
  EXPECT_EQ(windowed.log, headless.log);
  // 90 frames of 1/60 s: 3 loops of 0.5 s, a swing and a hit each, for every member.
  EXPECT_EQ(headless.log.size(), 5u * 6u);
  for (size_t i = 0; i < headless.hipWrites.size(); ++i) EXPECT_EQ(headless.hipWrites[i], 90) << "M" << i;
  for (size_t i : {0u, 3u}) EXPECT_EQ(windowed.hipWrites[i], 90) << "near M" << i;
  for (size_t i : {1u, 2u, 4u}) EXPECT_EQ(windowed.hipWrites[i], 30) << "far M" << i;
}

}  // namespace
}  // namespace eng
