// A level's frame at crowd scale, headless: 200 crowd members from the shipped character
// template running behind the main point, which the drag input steers in a wide circle, and
// 100 free characters standing about. Reports µs per frame, µs per character and heap
// allocations per frame in steady state. Figures go in bench/results.md.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiScreen.h"
#include "game/characters/CustomCharacter.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "game/core/SingletonSupport.h"
#include "game/crowd/CrowdController.h"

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
constexpr glm::vec2 Screen{540.0f, 960.0f};

struct Arena {
  Arena(int members, int free) {
    eng::UiScreen::SetSize(Screen);
    eng::PhysicsSettings::LoadProject();
    scene.GetOrAddSystem<eng::PhysicsWorld>();
    eng::Node* root = scene.CreateNode("Arena");
    eng::Node* ground = scene.CreateNode("Ground", root);
    ground->SetLayer(eng::PhysicsLayers::Ground);
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->SetSize({400, 1, 400});

    auto character = eng::Resources::Load<eng::Template>("Characters/Character.prefab");
    auto crowdTemplate = eng::Resources::Load<eng::Template>("Crowd/Crowd.prefab");
    if (!character || !crowdTemplate) {
      eng::Log::Error("bench_game: the shipped character or crowd template is missing");
      std::exit(1);
    }
    std::vector<game::CustomCharacter*> characters;
    auto place = [&](glm::vec3 at) {
      eng::Node* node = eng::Clone(*character, root, at, glm::quat(1, 0, 0, 0));
      auto* c = node->GetComponent<game::CustomCharacter>();
      c->SetStartCharacterTeam(game::CharacterTeam::None);
      characters.push_back(c);
    };
    // Members packed around the main point, free characters on a far ring they never reach.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(members))));
    for (int i = 0; i < members; ++i)
      place({(i % side - side / 2) * 0.8f, 0, (i / side - side / 2) * 0.8f});
    for (int i = 0; i < free; ++i) {
      float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(free);
      place({120.0f * std::cos(a), 0, 120.0f * std::sin(a)});
    }
    crowd = eng::Clone(*crowdTemplate, root)->GetComponent<game::CrowdController>();
    for (game::CustomCharacter* c : characters) c->Initialize();
    crowd->Initialize();
    // Joined one by one, as recruits do, so the zone grows to hold them all.
    for (int i = 0; i < members; ++i) crowd->AddEntity(*characters[static_cast<size_t>(i)], false);
    scene.Step(FrameStep);

    // The finger goes down and circles slowly: the crowd runs round a wide circle for good.
    eng::InputInjector(eng::Input::Of(scene)).PointerDown(press);
    game::EventsManager::Instance().Send(game::EventKeys::GameDraggingStart);
    for (int i = 0; i < 240; ++i) Frame();  // settle: everyone running, contacts formed
  }
  ~Arena() {
    game::SingletonRegistry::ResetAll();
  }

  void Frame() {
    float a = 0.4f * static_cast<float>(frame++) * FrameStep;
    glm::vec2 finger = press + 0.1f * Screen.x * glm::vec2(std::cos(a), std::sin(a));
    eng::InputInjector(eng::Input::Of(scene)).PointerMove(finger);
    scene.Step(FrameStep);
  }

  eng::Scene scene;
  game::CrowdController* crowd = nullptr;
  glm::vec2 press{270.0f, 336.0f};
  long frame = 0;
};

void BM_LevelFrame(benchmark::State& state) {
  int members = static_cast<int>(state.range(0));
  int free = static_cast<int>(state.range(1));
  Arena arena(members, free);
  uint64_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    uint64_t before = gAllocations.load(std::memory_order_relaxed);
    arena.Frame();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["crowd"] = static_cast<double>(arena.crowd->MembersCount());
  state.counters["us_per_character"] = benchmark::Counter(
      static_cast<double>(frames) * (members + free), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_LevelFrame)->Args({200, 100})->Args({50, 25})->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
