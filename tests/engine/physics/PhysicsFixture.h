#pragma once
// Shared helpers for the physics tests: a scene stepped one physics step per frame, ground,
// bodies, and a component that writes down every contact hook it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/TestWorld.h"

namespace physics_test {

constexpr float Step = 0.02f;

// The layers these tests use; the engine itself names only Default. PhysicsTest names them
// in the project's table.
constexpr int GroundLayer = 1;
constexpr int CharacterLayer = 2;
constexpr int RagdollLayer = 3;
constexpr int PickupLayer = 4;
inline void NameTestLayers(eng::PhysicsLayers& layers) {
  layers.SetName(GroundLayer, "Ground");
  layers.SetName(CharacterLayer, "Character");
  layers.SetName(RagdollLayer, "Ragdoll");
  layers.SetName(PickupLayer, "PickupObjects");
}

// Writes "<who>:<hook>:<other node>" for every contact hook.
class ContactLog : public eng::Component {
 public:
  ContactLog(std::vector<std::string>* out, std::string who) : _out(out), _who(std::move(who)) {}
  void OnOverlapBegin(eng::Collider& c) override { Write("begin", c); }
  void OnOverlapStay(eng::Collider& c) override { Write("stay", c); }
  void OnOverlapEnd(eng::Collider& c) override { Write("end", c); }
  void OnHitBegin(const eng::Hit& h) override {
    lastHit = h;
    Write("hit", *h.collider);
  }
  void OnHitEnd(const eng::Hit& h) override { Write("unhit", *h.collider); }
  eng::Hit lastHit;

 private:
  void Write(const char* what, eng::Collider& c) { _out->push_back(_who + ":" + what + ":" + c.GetNode().Name()); }
  std::vector<std::string>* _out;
  std::string _who;
};

// Sets a body's velocity before every physics step, as the game's movers do.
class DriveVelocity : public eng::Component {
 public:
  explicit DriveVelocity(glm::vec3 v) : velocity(v) {}
  void OnPhysicsStep() override { GetNode().GetComponent<eng::RigidBody>()->SetVelocity(velocity); }
  glm::vec3 velocity;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : _savedLayers(eng::PhysicsLayers::Project()) {
    NameTestLayers(eng::PhysicsLayers::Project());
    world.GetClock().fixedStep = Step;
    physics = world.GetOrAddSystem<eng::PhysicsWorld>();
  }
  ~PhysicsTest() override { eng::PhysicsLayers::Project() = _savedLayers; }

  void Steps(int n) { world.Step(n, Step); }

  // A static box whose top face is at y = 0.
  eng::Node* Ground(float size = 40.0f) {
    eng::Node* n = world.CreateNode("Ground");
    n->SetLayer(GroundLayer);
    n->SetPosition({0, -0.5f, 0});
    n->AddComponent<eng::BoxCollider>()->SetSize({size, 1, size});
    return n;
  }

  eng::Node* Sphere(const std::string& name, glm::vec3 at, float radius = 0.5f, bool body = true) {
    eng::Node* n = world.CreateNode(name);
    n->SetPosition(at);
    n->AddComponent<eng::SphereCollider>()->SetRadius(radius);
    if (body) n->AddComponent<eng::RigidBody>();
    return n;
  }

  eng::Node* Volume(const std::string& name, glm::vec3 at, glm::vec3 size) {
    eng::Node* n = world.CreateNode(name);
    n->SetPosition(at);
    auto* box = n->AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return n;
  }

  eng::TestWorld world;
  eng::PhysicsWorld* physics = nullptr;
  std::vector<std::string> log;

 private:
  eng::PhysicsLayers _savedLayers;
};

inline int CountOf(const std::vector<std::string>& log, const std::string& entry) {
  int n = 0;
  for (auto& e : log) n += e == entry;
  return n;
}

}  // namespace physics_test
