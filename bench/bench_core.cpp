// Core costs: the frame loop's per-component overhead, and cloning a template.
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/content/Clone.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"

namespace {

// Times three things with Google Benchmark: stepping a world full of small components, cloning a
// tree from a loaded template, and cloning the same tree from live nodes. Ticker and Idle fill the
// first world, while BenchMover and BenchLink supply the fields and node references that the
// cloned tree carries. Both clone runs write the generated JSON to a temporary folder, make that
// folder the resource root, load the template from it, and delete the folder after the loop.
class Ticker : public eng::Component {
 public:
  void OnFrame() override { ++_ticks; }
  int _ticks = 0;
};

class Idle : public eng::Component {};

class BenchMover : public eng::Component {
 public:
  // The keys must match those FiftyNodeTemplate writes into its JSON, so rename them together.
  // _distance is left out because it is running state that OnFrame builds up.
  void Describe(eng::Fields& f) override {
    f("_speed", _speed);
    f("_target", _target);
    f("_tint", _tint);
  }
  void OnFrame() override { _distance += _speed; }
  float _speed = 1.0f;
  float _distance = 0.0f;
  eng::Ref<eng::Node> _target;
  eng::Color _tint;
};

class BenchLink : public eng::Component {
 public:
  void Describe(eng::Fields& f) override {
    f("_mover", _mover);
    f("_points", _points);
    f("_name", _name);
  }
  eng::Ref<BenchMover> _mover;
  std::vector<eng::Ref<eng::Node>> _points;
  std::string _name;
};

// These two types are named by "type" in the template JSON; Ticker and Idle are only added from
// code and go without the macro.
ENG_COMPONENT(BenchMover);
ENG_COMPONENT(BenchLink);

// (a) 10,000 components on 2,000 nodes; one in five has a per-frame hook.
void FrameLoop10kComponents(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  eng::TestWorld world;
  constexpr int Nodes = 2000, PerNode = 5;
  for (int i = 0; i < Nodes; ++i) {
    eng::Node* node = world.CreateNode("n" + std::to_string(i));
    node->AddComponent<Ticker>();
    // Starts at 1 because the Ticker already fills the first slot: 1 Ticker + 4 Idle = 5 per node,
    // and 2000 * 5 = 10,000.
    for (int k = 1; k < PerNode; ++k) node->AddComponent<Idle>();
  }
  world.Step(2);  // first frames done: steady state
  for (auto _ : state) world.Step(1.0f / 60.0f);
  // The rate flag scales the value by the iteration count and divides by time, and kInvert flips
  // it, so this reads as time per component per frame. A 100 us frame would give 10 ns.
  state.counters["per_component"] =
      benchmark::Counter(Nodes * PerNode, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["components"] = static_cast<double>(world.ComponentCount());
  state.counters["frame_hooks"] = static_cast<double>(world.FrameHookCount());
}
BENCHMARK(FrameLoop10kComponents)->Unit(benchmark::kMicrosecond);

// A 50-node template: a root with 7 groups of 7 nodes, each with a mover and a link that
// points inside the copy.
std::string FiftyNodeTemplate() {
  std::string groups;
  for (int g = 0; g < 7; ++g) {
    std::string children;
    for (int c = 0; c < 6; ++c) {
      // The comma goes before every element but the first, which keeps the JSON array free of a
      // trailing one.
      children += std::string(c ? "," : "") + R"({"name": "C)" + std::to_string(c) +
                  R"(", "position": [1, 0, 0], "components": [{"type": "BenchMover", "_speed": 2, "_target": "G)" +
                  std::to_string(g) + R"("}]})";
    }
    // Paths start at the group's name even on the group's own link: group 3 writes "G3/C0", not
    // "C0".
    groups += std::string(g ? "," : "") + R"({"name": "G)" + std::to_string(g) +
              R"(", "components": [{"type": "BenchMover", "_tint": "#FF8000"}, {"type": "BenchLink", "_mover": "G)" +
              std::to_string(g) + R"(/C0", "_points": ["G)" + std::to_string(g) + R"(/C1", "G)" + std::to_string(g) +
              R"(/C2"], "_name": "group"}], "children": [)" + children + "]}";
  }
  return R"({"name": "Crowd", "components": [{"type": "BenchLink", "_mover": "G0"}], "children": [)" + groups + "]}";
}

// (b) a clone of a 50-node template (destruction of the copy not timed).
void CloneTemplate50Nodes(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  auto folder = std::filesystem::temp_directory_path() / "crowdlock_bench_core";
  std::filesystem::create_directories(folder);
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before Load reads it.
  std::ofstream(folder / "Crowd.prefab") << FiftyNodeTemplate();
  eng::Resources::SetRoot(folder.string());
  eng::TestWorld world;
  eng::Ref<eng::Template> crowd = eng::Resources::Load<eng::Template>("Crowd.prefab");
  if (!crowd || crowd->NodeCount() != 50) {
    state.SkipWithError("template did not load with 50 nodes");
    return;
  }
  for (auto _ : state) {
    eng::Node* copy = eng::Clone(*crowd, nullptr, {1, 0, 0}, {1, 0, 0, 0});
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    // Each copy goes before the next is made, so the world does not grow with the iteration count.
    world.DestroyNow(copy);
    state.ResumeTiming();
  }
  state.counters["nodes"] = static_cast<double>(crowd->NodeCount());
  eng::Resources::UnloadAll();
  std::filesystem::remove_all(folder);
}
BENCHMARK(CloneTemplate50Nodes)->Unit(benchmark::kMicrosecond);

// The same tree cloned from a live copy in the scene.
void CloneLiveTree50Nodes(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  // A folder name of its own keeps this run's files apart from those CloneTemplate50Nodes writes
  // and removes.
  auto folder = std::filesystem::temp_directory_path() / "crowdlock_bench_core_live";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Crowd.prefab") << FiftyNodeTemplate();
  eng::Resources::SetRoot(folder.string());
  eng::TestWorld world;
  eng::Ref<eng::Template> crowd = eng::Resources::Load<eng::Template>("Crowd.prefab");
  if (!crowd) {
    state.SkipWithError("template did not load");
    return;
  }
  // Made once, outside the timing, and kept for the whole loop; only the copies taken from it are
  // destroyed.
  eng::Node* original = eng::Clone(*crowd);
  for (auto _ : state) {
    eng::Node* copy = eng::Clone(*original, nullptr);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    world.DestroyNow(copy);
    state.ResumeTiming();
  }
  eng::Resources::UnloadAll();
  std::filesystem::remove_all(folder);
}
BENCHMARK(CloneLiveTree50Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
