// Guards watching a crowd, headless: 40 guards from the shipped guard template stand on a ring
// around a grid of standing crowd members (shipped character template, team Player), each on a
// facing-only patrol that turns it from one side to the other, so the cones sweep across the
// crowd: most scan the whole member list every frame, some hold a target for a while, and every
// cone is recut against the short walls in front of half the guards on its refresh. The same
// yard with the guards' seeing and cones switched off gives what seeing costs. Reports µs per
// frame, µs per guard and heap allocations per frame. Figures go in bench/results.md.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/characters/CrowdFollowSource.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/EnemyCharacter.h"
#include "game/core/LayerUtills.h"
#include "game/core/SingletonSupport.h"
#include "game/hazards/CharacterVision.h"
#include "game/hazards/CustomEnemyVision.h"
#include "game/hazards/CustomEnemyVisionController.h"
#include "game/hazards/CustomPatrol.h"
#include "game/levels/LevelBase.h"

// Every heap allocation of the process is counted, so a frame's count is exact. The
// replacement pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<uint64_t> gAllocations{0};
}

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr float FrameStep = 1.0f / 60.0f;

// A crowd at rest: members stand where they are.
class StandingCrowd : public eng::Component, public game::ICrowdFollowSource {
 public:
  glm::vec3 MainPointVelocity() const override { return {0, 0, 0}; }
  float MainPointSpeed() const override { return 0.0f; }
  glm::vec3 MainPointPosition() const override { return GetNode().Position(); }
  float RadiusZoneCharacters() const override { return 1000.0f; }
  float VerticalAxis() const override { return 0.0f; }
  eng::Event<>& OnDraggingEnd() override { return _end; }

 private:
  eng::Event<> _end;
};

struct Yard {
  Yard(int members, int guards, bool seeing) {
    eng::PhysicsSettings::LoadProject();
    scene.GetOrAddSystem<eng::PhysicsWorld>();
    eng::Node* root = scene.CreateNode("Yard");
    level = root->AddComponent<game::LevelBase>();
    eng::Node* ground = scene.CreateNode("Ground", root);
    ground->SetLayer(game::GameLayers::Ground);
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->SetSize({400, 1, 400});
    game::CrowdFollowLink::SetCurrent(scene.CreateNode("Crowd")->AddComponent<StandingCrowd>());

    auto character = eng::Resources::Load<eng::Template>("Characters/Character.prefab");
    auto guard = eng::Resources::Load<eng::Template>("Characters/Guard.prefab");
    if (!character || !guard) {
      eng::Log::Error("bench_vision: the shipped character or guard template is missing");
      std::exit(1);
    }
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(members))));
    float half = static_cast<float>(side) * 0.4f;
    for (int i = 0; i < members; ++i) {
      glm::vec3 at{(i % side) * 0.8f - half, 0, (i / side) * 0.8f - half};
      auto* c = eng::Clone(*character, root, at, glm::quat(1, 0, 0, 0))->GetComponent<game::CustomCharacter>();
      c->SetStartCharacterTeam(game::CharacterTeam::Player);
      crowd.push_back(c);
    }
    // Guards on a ring just outside the grid, looking inward and turning from side to side,
    // with a short wall in front of every other one.
    float ring = half + 4.0f;
    for (int i = 0; i < guards; ++i) {
      float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(guards);
      glm::vec3 at{ring * std::cos(a), 0, ring * std::sin(a)};
      glm::quat facing = glm::angleAxis(-a - 1.5707963f, glm::vec3(0, 1, 0));
      auto* g = eng::Clone(*guard, root, at, facing)->GetComponent<game::EnemyCharacter>();
      g->SetStartCharacterTeam(game::CharacterTeam::Enemy);
      game::CustomPatrol* patrol = g->GetCustomPatrol();
      patrol->SetType(game::CustomEnemyPatrolType::FacingOnly);
      patrol->SetWaitDelay(0.5f);
      patrol->SetPatrolPoints({{-4, 0, 3}, {4, 0, 3}}, 0.3f);
      if (!seeing) {
        g->GetCharacterVision()->SetEnabled(false);
        g->GetCustomEnemyVisionController()->GetCustomEnemyVision()->SetEnabled(false);
      }
      watchers.push_back(g);
      if (i % 2 == 0) {
        eng::Node* wall = scene.CreateNode("Wall", root);
        wall->SetPosition(at + facing * glm::vec3(0, 1, 2.5f));
        wall->SetRotation(facing);
        wall->AddComponent<eng::BoxCollider>()->SetSize({1.5f, 2, 0.3f});
      }
    }
    for (auto* c : crowd) level->AddCharacter(*c);
    for (auto* g : watchers) level->AddCharacter(*g);
    for (int i = 0; i < 120; ++i) Frame();  // settle: cones built and cut, targets held
  }
  ~Yard() {
    game::CrowdFollowLink::SetCurrent(nullptr);
    game::SingletonRegistry::ResetAll();
  }

  void Frame() { scene.Step(FrameStep); }

  int Targeting() const {
    int n = 0;
    for (auto* g : watchers) n += g->GetCharacterVision()->CurrentTarget() != nullptr;
    return n;
  }

  eng::Scene scene;
  game::LevelBase* level = nullptr;
  std::vector<game::CustomCharacter*> crowd;
  std::vector<game::EnemyCharacter*> watchers;
};

void BM_GuardsWatching(benchmark::State& state) {
  int members = static_cast<int>(state.range(0));
  int guards = static_cast<int>(state.range(1));
  bool seeing = state.range(2) != 0;
  Yard yard(members, guards, seeing);
  uint64_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    uint64_t before = gAllocations.load(std::memory_order_relaxed);
    yard.Frame();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["targeting"] = seeing ? static_cast<double>(yard.Targeting()) : 0.0;
  state.counters["us_per_guard"] = benchmark::Counter(static_cast<double>(frames) * guards,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
// Members, guards, and whether the guards see (their seeing and cones on).
BENCHMARK(BM_GuardsWatching)
    ->Args({300, 40, 0})
    ->Args({300, 40, 1})
    ->Args({1000, 40, 0})
    ->Args({1000, 40, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
