// Per-frame cost of the anim module: animators playing a cross-fading skeleton clip, a crowd
// of the shipped character controller, and tweens in flight. Figures go to bench/results.md
// under "## anim".
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrides.h"
#include "engine/anim/TweenSystem.h"
#include "engine/content/Resources.h"
#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"

namespace {

// A 10-bone chain with position and rotation curves on every bone.
std::unique_ptr<eng::AnimationClip> SkeletonClip(const char* name, float amplitude) {
  auto clip = std::make_unique<eng::AnimationClip>();
  clip->SetName(name);
  clip->SetLength(1.0f);
  clip->SetLoop(true);
  std::string path;
  for (int bone = 0; bone < 10; ++bone) {
    path += (bone ? "/B" : "B") + std::to_string(bone);
    eng::Curve c({{0, 0}, {0.5f, amplitude}, {1, 0}});
    c.MakeLinear();
    clip->AddCurve(path, "Node", "localPosition.y", c);
    clip->AddCurve(path, "Node", "localRotation.z", c);
  }
  return clip;
}

void BM_Animators(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  auto walk = SkeletonClip("Walk", 1.0f), run = SkeletonClip("Run", 2.0f);
  auto controller = std::make_unique<eng::AnimatorController>();
  controller->AddParameter("IsRun", eng::AnimParamType::Bool);
  controller->AddState("Walk", walk.get());
  controller->AddState("Run", run.get());
  eng::AnimatorController::Transition toRun{0, 1, {{0, eng::ConditionMode::If, 0}}, false, 0, 0.25f};
  eng::AnimatorController::Transition toWalk{1, 0, {{0, eng::ConditionMode::IfNot, 0}}, false, 0, 0.25f};
  controller->AddTransition(toRun);
  controller->AddTransition(toWalk);

  eng::TestWorld world;
  std::vector<eng::Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    eng::Node* root = world.CreateNode("Character");
    eng::Node* parent = root;
    for (int bone = 0; bone < 10; ++bone) parent = world.CreateNode("B" + std::to_string(bone), parent);
    auto* a = root->AddComponent<eng::Animator>();
    a->SetController(controller.get());
    animators.push_back(a);
  }
  world.Step(2);
  int frame = 0;
  for (auto _ : state) {
    // Every 30 frames half the crowd starts or stops running, so cross-fades are in the mix.
    if (++frame % 30 == 0)
      for (size_t i = 0; i < animators.size(); i += 2) animators[i]->SetBool("IsRun", (frame / 30) % 2 == 1);
    world.Step(1);
  }
  state.counters["ns_per_animator"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Animators)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The shipped character's skeleton: the bones its clips animate, each with the mesh nodes
// hanging off it, as in Characters/Character.prefab (26 nodes under the model's hips).
eng::Node* CharacterModel(eng::TestWorld& world, eng::Node* parent) {
  eng::Node* model = world.CreateNode("Model", parent);
  auto bone = [&](const char* name, eng::Node* under, std::initializer_list<const char*> leaves) {
    eng::Node* b = world.CreateNode(name, under);
    b->SetLocalPosition({0, 0.3f, 0});
    for (const char* leaf : leaves) world.CreateNode(leaf, b);
    return b;
  };
  eng::Node* hips = bone("Hips", model, {"HipsMesh"});
  eng::Node* spine = bone("Spine", hips, {"TorsoMesh"});
  bone("Head", spine, {"HeadMesh", "Cap", "Eye_L", "Eye_R"});
  bone("LowerArm_L", bone("UpperArm_L", spine, {"UpperArmMesh_L"}), {"LowerArmMesh_L", "HandPoint_L"});
  bone("LowerArm_R", bone("UpperArm_R", spine, {"UpperArmMesh_R"}), {"LowerArmMesh_R", "HandPoint_R"});
  bone("LowerLeg_L", bone("UpperLeg_L", hips, {"UpperLegMesh_L"}), {"LowerLegMesh_L"});
  bone("LowerLeg_R", bone("UpperLeg_R", hips, {"UpperLegMesh_R"}), {"LowerLegMesh_R"});
  return model;
}

// A level's crowd as the animation sees it: the shipped controller with a clip-override layer
// per character (as the game's animator wrapper installs), most of the crowd running since the
// same frame, some recruited later (running since other frames), some idle, and a few attacks
// every second. After each frame the bones' world poses are read, as the physics sync and the
// renderer do, outside the timing: so every frame's pose write has caches and versions to undo.
void BM_CrowdAnimators(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  {
    auto controller = eng::Resources::Load<eng::AnimatorController>("Characters/Anim/Character.controller");
    if (!controller) {
      state.SkipWithError("Characters/Anim/Character.controller did not load");
      return;
    }
    const int count = static_cast<int>(state.range(0));
    eng::TestWorld world;
    std::vector<eng::Animator*> animators;
    std::vector<eng::Node*> bones;
    std::vector<std::shared_ptr<eng::AnimatorOverrides>> overrides;
    for (int i = 0; i < count; ++i) {
      eng::Node* root = world.CreateNode("Character");
      eng::Node* model = CharacterModel(world, root);
      auto* a = model->AddComponent<eng::Animator>();
      a->SetController(controller);
      overrides.push_back(std::make_shared<eng::AnimatorOverrides>(controller));
      a->SetOverrides(overrides.back());
      animators.push_back(a);
      model->Walk([&](eng::Node& n) { bones.push_back(&n); });
    }
    const int runId = eng::Animator::StringToHash("IsRun"), attackId = eng::Animator::StringToHash("Attack");
    world.Step(2);
    // 85 % start running on one frame; 10 % join over the next frames; 5 % stay idle.
    for (int i = 0; i < count; ++i)
      if (i % 20 < 17) animators[static_cast<size_t>(i)]->SetBool(runId, true);
    for (int frame = 0; frame < 60; ++frame) {
      for (int i = 0; i < count; ++i)
        if (i % 20 == 17 || i % 20 == 18)
          if (frame == (i / 20) % 60) animators[static_cast<size_t>(i)]->SetBool(runId, true);
      world.Step(1);
    }
    eng::Node* arm = animators[0]->GetNode().FindChild("Hips/Spine/UpperArm_L");
    glm::quat armBefore = arm->LocalRotation();
    world.Step(1);
    if (arm->LocalRotation() == armBefore) {
      state.SkipWithError("the crowd's bones do not move");
      return;
    }
    int frame = 0;
    uint64_t sink = 0;
    for (auto _ : state) {
      // One character in fifty attacks once a second.
      if (++frame % 60 == 0)
        for (size_t i = 7; i < animators.size(); i += 50) animators[i]->SetTrigger(attackId);
      world.Step(1);
      state.PauseTiming();
      for (eng::Node* n : bones) sink += n->WorldVersion() + static_cast<uint64_t>(n->LocalToWorld()[3][1] > 0.0f);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    state.counters["per_animator"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
  eng::Resources::UnloadAll();
}
BENCHMARK(BM_CrowdAnimators)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Tweens(benchmark::State& state) {
  eng::TestWorld world;
  auto& tweens = eng::TweenSystem::Of(world);
  std::vector<eng::Node*> nodes;
  std::vector<eng::Tween> scales, values;
  for (int i = 0; i < state.range(0); ++i) nodes.push_back(world.CreateNode("Coin"));
  scales.resize(nodes.size());
  values.resize(nodes.size());
  float sink = 0;
  for (auto _ : state) {
    // A steady stream: every node keeps one scale tween and one value tween running, a new
    // one starting as soon as the last one ends (about one in fifteen per frame).
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (!scales[i].IsActive()) scales[i] = tweens.Scale(*nodes[i], 1.2f, 0.25f).SetEase(eng::Ease::OutBack);
      if (!values[i].IsActive()) values[i] = tweens.Float(nodes[i], 0, 1, 0.25f, [&sink](float v) { sink += v; });
    }
    world.Step(1);
  }
  benchmark::DoNotOptimize(sink);
  state.counters["ns_per_tween"] = benchmark::Counter(
      static_cast<double>(2 * state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Tweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
