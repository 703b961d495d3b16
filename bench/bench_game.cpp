// A level's frame at crowd scale, headless, next to its physics floor. Crowd members from the
// shipped character template run behind the main point, which the drag input steers round a
// wide circle; free characters stand about and guards from the shipped guard template stand
// watch, both on far rings the crowd never reaches. Team lists are kept as a level keeps
// them, so every guard's combat scans the whole crowd each frame and every member scans the
// guards. One physics step per frame (1/50 s).
//
// The floor is the same scene in raw Bullet, measured in the same run: one capsule per
// character on the same layers, stepped alone after each block of our frames, its velocities
// set from what our movers set in those frames (and a pull toward our bodies' positions). Counters (read them with
// --benchmark_format=json): frame_us (our frame), floor_us, ratio, us_per_character, and
// heap_calls (malloc, calloc, realloc and free per frame, Bullet and the C++ runtime included);
// pairs and touching are ours with the crowd's zone volumes, solid_pairs and solid_touching
// without them, to set beside floor_pairs and floor_touching.
// Figures go in bench/results.md.
//
// The fighting scenes add a block of 40 more guards inside the crowd (everybody's health so high
// nobody falls), so members and guards see each other, chase and trade blows during the
// measured frames; counter "fighting" is the share of characters holding a target. They run
// FightWarmUpFrames more before measuring, until the fight has reached every character and
// the effect pools their peak (warmup_heap_calls: the heap calls per frame of that time).
//
// BENCH_HEAP_TRACE=1 in the environment records the call stack of every heap call made in our
// measured frames and prints the most frequent stacks after each benchmark (demangle with
// c++filt): the way to find what still allocates.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiScreen.h"
#include "game/characters/AutoDamageController.h"
#include "game/characters/CharacterTeamsSource.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/CustomCharacter.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "game/core/LayerUtills.h"
#include "game/core/SingletonSupport.h"
#include "game/crowd/CrowdController.h"

// Every heap call of the process goes through these, so a frame's count is exact: they stand
// in for glibc's entry points (the executable's definitions win over the C library's for every
// shared library too) and forward to glibc's own allocator.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<uint64_t> gHeapCalls{0};

// The heap trace: a fixed table of call stacks, filled from inside the allocator, so it must
// not allocate itself (backtrace is primed once before tracing starts).
std::atomic<bool> gTracing{false};
thread_local bool tInTrace = false;
constexpr int TraceDepth = 24;
constexpr int TraceSkip = 2;  // RecordHeapSite and the allocator entry point
struct HeapSite {
  uint64_t hash = 0;
  uint64_t count = 0;
  int depth = 0;
  void* frames[TraceDepth];
};
constexpr size_t HeapSiteSlots = 4096;
HeapSite gHeapSites[HeapSiteSlots];

void RecordHeapSite() {
  if (tInTrace) return;
  tInTrace = true;
  void* frames[TraceDepth];
  int depth = backtrace(frames, TraceDepth);
  uint64_t hash = 1469598103934665603ull;
  for (int i = TraceSkip; i < depth; ++i) hash = (hash ^ reinterpret_cast<uintptr_t>(frames[i])) * 1099511628211ull;
  if (hash == 0) hash = 1;
  for (size_t probe = 0; probe < HeapSiteSlots; ++probe) {
    HeapSite& site = gHeapSites[(hash + probe) % HeapSiteSlots];
    if (site.hash == hash) {
      ++site.count;
      break;
    }
    if (site.hash == 0) {
      site.hash = hash;
      site.count = 1;
      site.depth = depth - TraceSkip;
      std::memcpy(site.frames, frames + TraceSkip, sizeof(void*) * static_cast<size_t>(site.depth));
      break;
    }
  }
  tInTrace = false;
}

inline void CountHeapCall() {
  gHeapCalls.fetch_add(1, std::memory_order_relaxed);
  if (gTracing.load(std::memory_order_relaxed)) RecordHeapSite();
}
}  // namespace

extern "C" {
void* malloc(size_t size) noexcept {
  CountHeapCall();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
  CountHeapCall();
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) noexcept {
  CountHeapCall();
  return __libc_realloc(p, size);
}
void free(void* p) noexcept {
  if (!p) return;  // free(nullptr) is no heap work
  CountHeapCall();
  __libc_free(p);
}
void* memalign(size_t alignment, size_t size) noexcept {
  CountHeapCall();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
  CountHeapCall();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  CountHeapCall();
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}

namespace {

constexpr float FrameStep = 1.0f / 50.0f;
constexpr glm::vec2 Screen{540.0f, 960.0f};
constexpr int Block = 5;            // frames of ours, then as many floor steps, per iteration
// Guards placed among the crowd by the fighting scenes; 0 in the others.
int gFighters = 0;
constexpr int FightWarmUpFrames = 800;  // 16 s more before a fighting scene is measured

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Writes down, each step, every character's body position and the velocity its mover set
// (it is created after the movers, so its hook runs after theirs): the floor replays the
// last Block steps. Both are read from the physics body, which the step reads next anyway:
// the nodes' world poses are left to the game, so recording adds no node traffic a level
// would not have.
class VelocityRecorder : public eng::Component {
 public:
  struct Sample {
    glm::vec3 position;
    glm::vec3 velocity;
  };
  std::vector<eng::RigidBody*> bodies;
  std::vector<glm::vec3> lifts;  // each body's centre of mass from its node, once it is in the world
  std::vector<std::vector<Sample>> steps = std::vector<std::vector<Sample>>(Block);  // [step % Block][character]
  uint64_t recorded = 0;

  // After the first step: the centres of mass sit where the capsules put them (rotation
  // locked, so the offset holds while the movers turn the bodies).
  void MeasureLifts() {
    lifts.resize(bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i) lifts[i] = bodies[i]->WorldCenterOfMass() - bodies[i]->GetNode().Position();
  }

  void OnPhysicsStep() override {
    auto& step = steps[recorded++ % Block];
    step.resize(bodies.size());
    if (lifts.size() != bodies.size()) {
      for (size_t i = 0; i < bodies.size(); ++i) step[i] = {bodies[i]->GetNode().Position(), bodies[i]->Velocity()};
      return;
    }
    for (size_t i = 0; i < bodies.size(); ++i)
      step[i] = {bodies[i]->WorldCenterOfMass() - lifts[i], bodies[i]->Velocity()};
  }
};

// The level's team lists, kept current by team changes, for the characters' combat.
class TeamLists : public eng::Component, public game::ICharacterTeamsSource {
 public:
  const std::vector<game::CharacterBase*>& TeamOf(game::CharacterTeam team) override {
    return lists[static_cast<size_t>(team)];
  }
  void Add(game::CharacterBase& c) {
    subscriptions.push_back(c.OnCharacterTeamChanged.Add([this](game::CharacterTeam from, game::CharacterTeam to,
                                                                game::CharacterBase& changed) {
      auto& old = lists[static_cast<size_t>(from)];
      if (auto it = std::find(old.begin(), old.end(), &changed); it != old.end()) old.erase(it);
      lists[static_cast<size_t>(to)].push_back(&changed);
    }));
  }
  std::vector<game::CharacterBase*> lists[3];
  std::vector<eng::Subscription> subscriptions;
};

struct Arena {
  Arena(int members, int free, int guards) {
    eng::UiScreen::SetSize(Screen);
    eng::PhysicsSettings::LoadProject();
    scene.GetClock().fixedStep = FrameStep;
    world = scene.GetOrAddSystem<eng::PhysicsWorld>();
    eng::Node* root = scene.CreateNode("Arena");
    eng::Node* ground = scene.CreateNode("Ground", root);
    ground->SetLayer(game::GameLayers::Ground);
    ground->SetPosition({0, -0.5f, 0});
    // The circling finger swings the crowd's heading to and fro, so it drifts toward -x at
    // about 4 m/s: the ground is wide enough for many minutes of it.
    ground->AddComponent<eng::BoxCollider>()->SetSize({4000, 1, 4000});

    auto character = eng::Resources::Load<eng::Template>("Characters/Character.prefab");
    auto guard = eng::Resources::Load<eng::Template>("Characters/Guard.prefab");
    auto crowdTemplate = eng::Resources::Load<eng::Template>("Crowd/Crowd.prefab");
    if (!character || !guard || !crowdTemplate) {
      eng::Log::Error("bench_game: the shipped character, guard or crowd template is missing");
      std::exit(1);
    }
    std::vector<game::CharacterBase*> characters;
    auto place = [&](eng::Template& from, glm::vec3 at, bool recruitable) {
      eng::Node* node = eng::Clone(from, root, at, glm::quat(1, 0, 0, 0));
      auto* c = node->GetComponent<game::CharacterBase>();
      if (recruitable) c->SetStartCharacterTeam(game::CharacterTeam::None);
      characters.push_back(c);
    };
    // Members packed around the main point, the others on far half rings on the +x side,
    // away from where the crowd drifts.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(members))));
    for (int i = 0; i < members; ++i)
      place(*character, {(i % side - side / 2) * 0.8f, 0, (i / side - side / 2) * 0.8f}, true);
    auto ring = [](int i, int count, float radius) {
      float a = 3.1415927f * (static_cast<float>(i) / static_cast<float>(count) - 0.5f);
      return glm::vec3(radius * std::cos(a), 0, radius * std::sin(a));
    };
    for (int i = 0; i < free; ++i) place(*character, ring(i, free, 120.0f), true);
    for (int i = 0; i < guards; ++i) place(*guard, ring(i, guards, 100.0f), false);
    // Fighting guards stand in the gaps of the crowd's grid, facing every way.
    for (int i = 0; i < gFighters; ++i) {
      int cell = (i * 7) % std::max(members, 1);
      glm::vec3 at((cell % side - side / 2) * 0.8f + 0.4f, 0, (cell / side - side / 2) * 0.8f + 0.4f);
      eng::Node* node = eng::Clone(*guard, root, at, glm::angleAxis(glm::radians(i * 137.0f), glm::vec3(0, 1, 0)));
      characters.push_back(node->GetComponent<game::CharacterBase>());
    }
    if (gFighters > 0)
      for (game::CharacterBase* c : characters)
        if (auto* health = c->GetHealthComponent()) health->SetStartHealth(1e9f);
    crowd = eng::Clone(*crowdTemplate, root)->GetComponent<game::CrowdController>();
    teams = root->AddComponent<TeamLists>();
    game::CharacterTeamsLink::SetCurrent(teams);
    for (game::CharacterBase* c : characters) teams->Add(*c);
    for (game::CharacterBase* c : characters) c->Initialize();
    crowd->Initialize();
    // Joined one by one, as recruits do, so the zone grows to hold them all.
    for (int i = 0; i < members; ++i) crowd->AddEntity(*characters[static_cast<size_t>(i)], false);
    recorder = scene.CreateNode("Recorder", root)->AddComponent<VelocityRecorder>();
    for (game::CharacterBase* c : characters) recorder->bodies.push_back(c->MainRigidbody());
    all = characters;
    scene.Step(FrameStep);
    recorder->MeasureLifts();

    // The finger goes down and circles slowly: the crowd runs round a wide circle for good.
    eng::InputInjector(eng::Input::Of(scene)).PointerDown(press);
    game::EventsManager::Instance().Send(game::EventKeys::GameDraggingStart);
    for (int i = 0; i < 240; ++i) Frame();  // settle: everyone running, contacts formed
    // A fight spreads through the crowd for its first 15 s or so: characters join it for the
    // first time and the pool of hit puffs grows to the most that are out at once, each of
    // which is a heap call the first time only. The measured frames start after that.
    if (gFighters > 0) {
      uint64_t before = gHeapCalls.load(std::memory_order_relaxed);
      for (int i = 0; i < FightWarmUpFrames; ++i) Frame();
      warmUpHeapCalls = static_cast<double>(gHeapCalls.load(std::memory_order_relaxed) - before) / std::max(FightWarmUpFrames, 1);
    }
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

  // Share of the characters whose combat holds a target now.
  double Fighting() const {
    int holding = 0;
    for (game::CharacterBase* c : all)
      if (auto* combat = c->GetAutoDamageController(); combat && combat->TargetCharacter()) ++holding;
    return all.empty() ? 0.0 : static_cast<double>(holding) / static_cast<double>(all.size());
  }

  eng::Scene scene;
  std::vector<game::CharacterBase*> all;
  eng::PhysicsWorld* world = nullptr;
  game::CrowdController* crowd = nullptr;
  TeamLists* teams = nullptr;
  VelocityRecorder* recorder = nullptr;
  glm::vec2 press{270.0f, 336.0f};
  long frame = 0;
  double warmUpHeapCalls = 0.0;  // per frame, fighting scenes only
};

// The same characters as Bullet alone sees them: ground and one capsule each (the templates'
// capsule, radius 0.3, height 1.2, rotation locked), on the project's layers, velocities set
// every step: the ones our movers set in the same step, plus a pull toward where our body
// was, so the floor's crowd stays packed as ours is.
class Floor {
 public:
  explicit Floor(const VelocityRecorder& recorded) : _recorded(recorded) {
    _world.setGravity(btVector3(0, -9.81f, 0));
    const eng::PhysicsLayers& layers = eng::PhysicsLayers::Project();
    auto group = [](int layer) { return static_cast<int>(1u << layer); };
    auto mask = [&](int layer) { return static_cast<int>(layers.CollisionMask(layer)); };
    _ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    _world.addRigidBody(&_ground, group(game::GameLayers::Ground), mask(game::GameLayers::Ground));
    btVector3 inertia(0, 0, 0);
    _capsule.calculateLocalInertia(1.0f, inertia);
    for (const VelocityRecorder::Sample& sample : recorded.steps[0]) {
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &_capsule, inertia);
      info.m_friction = 0.0f;
      auto body = std::make_unique<btRigidBody>(info);
      glm::vec3 p = sample.position;
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y + CapsuleLift, p.z)));
      body->setAngularFactor(btVector3(0, 0, 0));
      body->setActivationState(DISABLE_DEACTIVATION);
      _world.addRigidBody(body.get(), group(game::GameLayers::Character), mask(game::GameLayers::Character));
      _bodies.push_back(std::move(body));
    }
    for (int i = 0; i < 10 * Block; ++i) Step(i % Block);
  }
  ~Floor() {
    for (auto& b : _bodies) _world.removeRigidBody(b.get());
    _world.removeRigidBody(&_ground);
  }

  // Replays our step `k` of the last Block.
  void Step(int k) {
    const auto& samples = _recorded.steps[(_recorded.recorded - Block + static_cast<uint64_t>(k)) % Block];
    for (size_t i = 0; i < _bodies.size(); ++i) {
      const btVector3& at = _bodies[i]->getWorldTransform().getOrigin();
      glm::vec3 pull = 0.5f * (samples[i].position - glm::vec3(at.x(), at.y() - CapsuleLift, at.z())) / FrameStep;
      glm::vec3 v = samples[i].velocity + glm::vec3(pull.x, 0.0f, pull.z);
      _bodies[i]->setLinearVelocity(btVector3(v.x, v.y, v.z));
    }
    _world.stepSimulation(FrameStep, 0, FrameStep);
  }

  int Pairs() { return _world.getPairCache()->getNumOverlappingPairs(); }
  int Touching() {
    int n = 0;
    for (int m = 0; m < _dispatcher.getNumManifolds(); ++m)
      n += _dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
    return n;
  }

 private:
  static constexpr float CapsuleLift = 0.6f;  // the capsule's centre above its node

  const VelocityRecorder& _recorded;
  btDefaultCollisionConfiguration _config;
  btCollisionDispatcher _dispatcher{&_config};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_config};
  btCapsuleShape _capsule{0.3f, 0.6f};
  btBoxShape _groundShape{btVector3(2000, 0.5f, 2000)};
  btRigidBody _ground{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &_groundShape)};
  std::vector<std::unique_ptr<btRigidBody>> _bodies;
};

bool HeapTraceWanted() {
  static const bool wanted = [] {
    const char* v = std::getenv("BENCH_HEAP_TRACE");
    return v && *v && std::strcmp(v, "0") != 0;
  }();
  return wanted;
}

void StartHeapTrace() {
  void* prime[2];
  backtrace(prime, 2);  // loads the unwinder, which allocates once
  for (HeapSite& site : gHeapSites) site = HeapSite{};
}

// The stacks of the traced heap calls, most frequent first, per measured frame.
void PrintHeapTrace(const std::string& name, int64_t frames) {
  std::vector<const HeapSite*> sites;
  for (const HeapSite& site : gHeapSites)
    if (site.hash) sites.push_back(&site);
  std::sort(sites.begin(), sites.end(), [](const HeapSite* a, const HeapSite* b) { return a->count > b->count; });
  std::fprintf(stderr, "heap trace of %s: %zu call stacks over %lld frames\n", name.c_str(), sites.size(),
               static_cast<long long>(frames));
  for (const HeapSite* site : sites) {
    std::fprintf(stderr, "--- %.3f per frame (%llu calls)\n",
                 static_cast<double>(site->count) / static_cast<double>(std::max<int64_t>(frames, 1)),
                 static_cast<unsigned long long>(site->count));
    backtrace_symbols_fd(site->frames, site->depth, 2);
  }
}

void BM_LevelFrame(benchmark::State& state) {
  int members = static_cast<int>(state.range(0));
  int free = static_cast<int>(state.range(1));
  int guards = static_cast<int>(state.range(2));
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  Arena arena(members, free, guards);
  Floor floor(*arena.recorder);
  double ours = 0.0, bare = 0.0;
  uint64_t heapCalls = 0, floorHeapCalls = 0, steps = 0;
  int64_t frames = 0;
  double fighting = 0.0;
  bool trace = HeapTraceWanted();
  if (trace) StartHeapTrace();
  for (auto _ : state) {
    uint64_t stepsBefore = arena.world->Stats().steps;
    uint64_t before = gHeapCalls.load(std::memory_order_relaxed);
    auto t0 = Clock::now();
    if (trace) gTracing.store(true, std::memory_order_relaxed);
    for (int i = 0; i < Block; ++i) arena.Frame();
    if (trace) gTracing.store(false, std::memory_order_relaxed);
    auto t1 = Clock::now();
    uint64_t between = gHeapCalls.load(std::memory_order_relaxed);
    for (int i = 0; i < Block; ++i) floor.Step(i);
    auto t2 = Clock::now();
    uint64_t after = gHeapCalls.load(std::memory_order_relaxed);
    heapCalls += between - before;
    floorHeapCalls += after - between;
    steps += arena.world->Stats().steps - stepsBefore;
    ours += Micros(t1 - t0);
    bare += Micros(t2 - t1);
    frames += Block;
    if (gFighters > 0) fighting += arena.Fighting();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / Block);
  }
  double n = static_cast<double>(frames);
  state.counters["crowd"] = static_cast<double>(arena.crowd->MembersCount());
  state.counters["frame_us"] = ours / n;
  state.counters["floor_us"] = bare / n;
  state.counters["ratio"] = bare > 0.0 ? ours / bare : 0.0;
  state.counters["us_per_character"] = ours / n / (members + free + guards + gFighters);
  state.counters["heap_calls"] = static_cast<double>(heapCalls) / n;
  state.counters["floor_heap_calls"] = static_cast<double>(floorHeapCalls) / n;
  state.counters["steps_per_frame"] = static_cast<double>(steps) / n;
  eng::PhysicsStats stats = arena.world->Stats();
  state.counters["objects"] = static_cast<double>(stats.worldObjects);
  state.counters["pairs"] = static_cast<double>(stats.candidatePairs);
  state.counters["manifolds"] = static_cast<double>(stats.manifolds);
  state.counters["floor_pairs"] = static_cast<double>(floor.Pairs());
  state.counters["floor_touching"] = static_cast<double>(floor.Touching());
  state.counters["touching"] = static_cast<double>(stats.touchingPairs);
  // The floor has no volumes: these are the figures to set beside its pairs and touching.
  state.counters["solid_pairs"] = static_cast<double>(stats.candidatePairs - stats.measuredVolumePairs);
  state.counters["solid_touching"] = static_cast<double>(stats.touchingPairs - stats.touchingVolumes);
  if (gFighters > 0) {
    state.counters["fighting"] = fighting / (n / Block);
    state.counters["warmup_heap_calls"] = arena.warmUpHeapCalls;
  }
  if (trace)
    PrintHeapTrace(std::to_string(members) + "/" + std::to_string(free) + "/" + std::to_string(guards) +
                       (gFighters > 0 ? " fighting" : ""),
                   frames);
}

// The same scenes with guards fighting inside the crowd.
void BM_LevelFrameFighting(benchmark::State& state) {
  gFighters = 40;
  BM_LevelFrame(state);
  gFighters = 0;
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"members", "free", "guards"})
    ->Args({200, 100, 0})
    ->Args({300, 0, 40})
    ->Args({1000, 0, 40})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);
BENCHMARK(BM_LevelFrameFighting)
    ->ArgNames({"members", "free", "guards"})
    ->Args({300, 0, 40})
    ->Args({1000, 0, 40})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
