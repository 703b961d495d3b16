// Per-frame cost of the anim module: animators playing a cross-fading skeleton clip, and
// tweens in flight. Figures go to bench/results.md under "## anim".
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TweenSystem.h"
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
