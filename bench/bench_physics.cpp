// Physics step cost: character capsules driven by velocity on a plane with trigger volumes,
// through our layer (scene, components, pair tracking, hooks) and the same bodies in raw
// Bullet, so the overhead of our layer reads as a ratio. Figures go in bench/results.md.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace {

// Both benchmarks advance by this step and share the placement and velocity functions below, so
// changing a value here changes both sides and their ratio still compares like with like.
constexpr float Step = 0.02f;
constexpr int Volumes = 50;
constexpr float Spacing = 1.5f;
constexpr int GroundLayer = 1;     // layers as a game would name them
constexpr int CharacterLayer = 2;

// Smallest square grid side that holds all the bodies, with the last rows possibly unfilled: 100
// gives 10, 300 gives 18, 1000 gives 32.
int Side(int bodies) { return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(bodies)))); }

// Fills the grid row by row along x: with side 10, body 25 lands at (7.5, 0, 3). The y of 0 is the
// feet; both benchmarks raise the capsule's centre by 0.9.
glm::vec3 StartOf(int i, int side) {
  return {static_cast<float>(i % side) * Spacing, 0.0f, static_cast<float>(i / side) * Spacing};
}

// Scatters without a random generator, so both benchmarks get identical volumes. fmod wraps each
// axis into the crowd's square: with side 10 the extent is 15, and volume 3 has x = 21.9 - 15 =
// 6.9 and z = 11.1. The number of volumes is fixed while the square grows, so larger crowds have
// sparser volumes.
glm::vec3 VolumeAt(int i, int side) {
  float extent = static_cast<float>(side) * Spacing;
  return {std::fmod(static_cast<float>(i) * 7.3f, extent), 1.0f, std::fmod(static_cast<float>(i) * 3.7f, extent)};
}

// Walking in small circles, each member a little out of phase: contacts come and go.
glm::vec3 VelocityOf(int i, uint64_t step) {
  // 0.05 radians a step closes a circle in about 126 steps; at speed 2 and a 0.02 s step its
  // radius is 0.8, wide enough to reach neighbours 1.5 apart.
  float a = static_cast<float>(step) * 0.05f + static_cast<float>(i);
  return {2.0f * std::cos(a), 0.0f, 2.0f * std::sin(a)};
}

class Walker : public eng::Component {
 public:
  Walker(int index, eng::RigidBody* body) : _index(index), _body(body) {}
  // The post-increment makes the first hook use step 0, as the raw loop does, so both crowds
  // follow the same velocity sequence.
  void OnPhysicsStep() override { _body->SetVelocity(VelocityOf(_index, _step++)); }

 private:
  int _index;
  eng::RigidBody* _body;
  uint64_t _step = 0;
};

// Counts overlap begins so the hooks have a listener, as a trigger zone would.
class Zone : public eng::Component {
 public:
  void OnOverlapBegin(eng::Collider&) override { ++entered; }
  uint64_t entered = 0;
};

void OurLayer(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  const int bodies = static_cast<int>(state.range(0));
  const int side = Side(bodies);
  eng::Scene scene;
  // Equal to the frame time passed to Step below, so a timed iteration stands for one physics
  // step, as in the raw loop.
  scene.GetClock().fixedStep = Step;
  eng::PhysicsWorld* world = scene.GetOrAddSystem<eng::PhysicsWorld>();
  eng::Node* ground = scene.CreateNode("Ground");
  ground->SetLayer(GroundLayer);
  ground->SetPosition({0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider>()->SetSize({1000, 1, 1000});
  std::vector<Zone*> zones;
  for (int i = 0; i < Volumes; ++i) {
    eng::Node* n = scene.CreateNode("Volume");
    n->SetPosition(VolumeAt(i, side));
    auto* box = n->AddComponent<eng::BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetTrigger(true);
    zones.push_back(n->AddComponent<Zone>());
  }
  for (int i = 0; i < bodies; ++i) {
    eng::Node* n = scene.CreateNode("Character");
    n->SetLayer(CharacterLayer);
    n->SetPosition(StartOf(i, side));
    auto* capsule = n->AddComponent<eng::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetFriction(0.0f);
    auto* body = n->AddComponent<eng::RigidBody>();
    body->SetFreezeRotation({true, true, true});
    n->AddComponent<Walker>(i, body);
  }
  // Untimed, and the same 50 steps as the raw side, so both start timing at the same phase of the
  // circles.
  scene.Step(50, Step);  // settle; the pair lists reach their working size
  for (auto _ : state) scene.Step(Step);
  uint64_t entered = 0;
  // Never reset, so the sum includes the settling steps and grows with the iteration count; it is
  // not a per-step figure.
  for (Zone* z : zones) entered += z->entered;
  // Rate plus invert yields time per body per step: 600 µs an iteration with 300 bodies reads as 2
  // µs.
  state.counters["per_body"] = benchmark::Counter(static_cast<double>(bodies),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["pairs"] = static_cast<double>(world->Stats().touchingPairs);
  state.counters["entries"] = static_cast<double>(entered);
}

// The same bodies in Bullet alone: set velocities, step, scan the manifolds for touching
// trigger points (the least a game must do to learn of volume contacts).
void RawBullet(benchmark::State& state) {
  const int bodies = static_cast<int>(state.range(0));
  const int side = Side(bodies);
  // The world keeps pointers to these four objects, so they are declared before it and destroyed
  // after it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));

  // Bullet takes half extents: this is the same 1000 x 1 x 1000 slab, its top at y = 0.
  btBoxShape groundShape(btVector3(500, 0.5f, 500));
  btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
  ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  world.addRigidBody(&ground);

  btBoxShape volumeShape(btVector3(1, 1, 1));
  std::vector<std::unique_ptr<btCollisionObject>> volumes;
  for (int i = 0; i < Volumes; ++i) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&volumeShape);
    glm::vec3 p = VolumeAt(i, side);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    // Contacts are still generated and can be counted, but the solver does not push characters out
    // of the volume.
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // The mask leaves out static objects, so volumes never pair with the ground or with each
    // other.
    world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    volumes.push_back(std::move(o));
  }

  // Bullet's capsule height excludes the caps: 1.2 + 2 * 0.3 gives the 1.8 total used above.
  btCapsuleShape capsuleShape(0.3f, 1.2f);
  btVector3 inertia(0, 0, 0);
  capsuleShape.calculateLocalInertia(1.0f, inertia);
  std::vector<std::unique_ptr<btRigidBody>> characters;
  for (int i = 0; i < bodies; ++i) {
    glm::vec3 p = StartOf(i, side);
    // Centre of mass at the capsule's centre, as our layer places it.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &capsuleShape, inertia);
    info.m_friction = 0.0f;
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y + 0.9f, p.z)));
    rb->setAngularFactor(btVector3(0, 0, 0));
    // Keeps bodies from falling asleep, which would make later steps cheaper.
    rb->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(rb.get());
    characters.push_back(std::move(rb));
  }
  uint64_t step = 0;
  uint64_t touching = 0;
  auto one = [&] {
    for (int i = 0; i < bodies; ++i) {
      glm::vec3 v = VelocityOf(i, step);
      characters[static_cast<size_t>(i)]->setLinearVelocity(btVector3(v.x, v.y, v.z));
    }
    ++step;
    // Zero substeps selects Bullet's variable step: exactly one step of this length, with no
    // accumulator that could run none or two.
    world.stepSimulation(Step, 0, Step);
    touching = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      // A manifold can outlive the touch and hold points with a positive distance, so only points
      // at or below zero count. The break counts each pair once, and ground and character pairs
      // are included along with volumes.
      for (int p = 0; p < manifold->getNumContacts(); ++p)
        if (manifold->getContactPoint(p).getDistance() <= 0.0f) {
          ++touching;
          break;
        }
    }
  };
  for (int i = 0; i < 50; ++i) one();
  for (auto _ : state) one();
  state.counters["per_body"] = benchmark::Counter(static_cast<double>(bodies),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["pairs"] = static_cast<double>(touching);
  // The vectors are destroyed before the world, which holds plain pointers to their objects, so
  // everything is taken out first.
  for (auto& rb : characters) world.removeRigidBody(rb.get());
  for (auto& o : volumes) world.removeCollisionObject(o.get());
  world.removeRigidBody(&ground);
}

}  // namespace

// Keep both size lists the same, since the ratio is read between runs of equal body count.
BENCHMARK(OurLayer)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBullet)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
