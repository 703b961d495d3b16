#include "PhysicsFixture.h"

#include "engine/scene/Node.h"

using namespace physics_test;

namespace {

// A character capsule driven through a volume at walking speed.
eng::Node* Walker(eng::Scene& scene, glm::vec3 at, glm::vec3 velocity) {
  eng::Node* n = scene.CreateNode("Walker");
  n->SetPosition(at);
  n->SetLayer(CharacterLayer);
  auto* capsule = n->AddComponent<eng::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0, 0.9f, 0});
  auto* body = n->AddComponent<eng::RigidBody>();
  body->SetUseGravity(false);
  body->SetFreezeRotation({true, true, true});
  n->AddComponent<DriveVelocity>(velocity);
  return n;
}

// A 4 m trigger box at the origin.
eng::Node* TriggerBox(eng::Scene& scene) {
  eng::Node* zone = scene.CreateNode("Zone");
  auto* box = zone->AddComponent<eng::BoxCollider>();
  box->SetSize({4, 4, 4});
  box->SetTrigger(true);
  return zone;
}

}  // namespace

TEST_F(PhysicsTest, CapsuleWalkingThroughAVolumeGetsBeginStayEndInOrder) {
  eng::Node* zone = Volume("Zone", {0, 1, 0}, {1, 2, 1});
  zone->AddComponent<ContactLog>(&log, "zone");
  eng::Node* walker = Walker(world, {-3, 0, 0}, {3, 0, 0});
  walker->AddComponent<ContactLog>(&log, "walker");
  Steps(100);  // two seconds: in and out again

  std::vector<std::string> zoneSide, walkerSide;
  // rfind with position 0 tests the prefix alone, so an event goes to the side that heard it,
  // whatever node it names.
  for (auto& e : log) (e.rfind("zone", 0) == 0 ? zoneSide : walkerSide).push_back(e);
  ASSERT_GE(zoneSide.size(), 3u);
  EXPECT_EQ(zoneSide.front(), "zone:begin:Walker");
  EXPECT_EQ(zoneSide.back(), "zone:end:Walker");
  EXPECT_EQ(CountOf(zoneSide, "zone:begin:Walker"), 1);
  EXPECT_EQ(CountOf(zoneSide, "zone:end:Walker"), 1);
  // Overlapping from x = -0.8 to 0.8 at 3 units per second: about 27 steps, all stays between.
  int stays = CountOf(zoneSide, "zone:stay:Walker");
  EXPECT_EQ(stays, static_cast<int>(zoneSide.size()) - 2);
  // 1.6 units at 0.06 per step are 26.7 steps, the first of which is the begin. The tolerance
  // covers where the steps happen to fall.
  EXPECT_NEAR(stays, 26, 2);
  // The walker hears the same, about the zone.
  ASSERT_EQ(walkerSide.size(), zoneSide.size());
  EXPECT_EQ(walkerSide.front(), "walker:begin:Zone");
  EXPECT_EQ(walkerSide.back(), "walker:end:Zone");
}

TEST_F(PhysicsTest, AVolumePassedWithinOneStepStillReportsBeginAndEnd) {
  eng::Node* gate = Volume("Gate", {0, 0, 0}, {0.2f, 4, 4});
  gate->AddComponent<ContactLog>(&log, "gate");
  eng::Node* bullet = Sphere("Bullet", {-0.7f, 0, 0}, 0.1f);
  auto* body = bullet->GetComponent<eng::RigidBody>();
  body->SetUseGravity(false);
  body->SetVelocity({60, 0, 0});  // 1.2 units per step: samples at -0.7 and 0.5 miss the gate
  Steps(1);
  // The bullet touches the gate from x = -0.2 to 0.2, between two samples, so the overlap has to
  // come from the path rather than from the end positions. Begin and end both arrive in that step,
  // with no stay between.
  EXPECT_EQ(log, (std::vector<std::string>{"gate:begin:Bullet", "gate:end:Bullet"}));
  EXPECT_NEAR(bullet->Position().x, 0.5f, 1e-3f);
  Steps(3);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PhysicsTest, SwitchingOffEndsOverlapsWithoutALateEnd) {
  enum class Way { DisableCollider, DeactivateNode, DestroyNode, DisableBody };
  for (Way way : {Way::DisableCollider, Way::DeactivateNode, Way::DestroyNode, Way::DisableBody}) {
    SCOPED_TRACE(static_cast<int>(way));
    eng::TestWorld scene;
    scene.GetClock().fixedStep = Step;
    std::vector<std::string> events;
    eng::Node* zone = TriggerBox(scene);
    zone->AddComponent<ContactLog>(&events, "zone");
    eng::Node* ball = scene.CreateNode("Ball");
    ball->AddComponent<eng::SphereCollider>();
    auto* body = ball->AddComponent<eng::RigidBody>();
    body->SetKinematic(true);
    ball->AddComponent<ContactLog>(&events, "ball");
    scene.Step(3, Step);
    ASSERT_EQ(CountOf(events, "zone:begin:Ball"), 1);
    events.clear();
    switch (way) {
      case Way::DisableCollider: ball->GetComponent<eng::SphereCollider>()->SetEnabled(false); break;
      case Way::DeactivateNode: ball->SetActive(false); break;
      case Way::DestroyNode: scene.Destroy(ball); break;
      case Way::DisableBody: body->SetEnabled(false); break;
    }
    auto* sphere = ball->GetComponent<eng::SphereCollider>();
    // Dropped without end calls is counted on the collider (the zone's, too); ended, is not.
    uint32_t drops = way == Way::DisableBody ? 0u : 1u;
    if (way != Way::DestroyNode) {
      EXPECT_EQ(sphere->ContactDrops(), drops);
    }
    scene.Step(3, Step);
    if (way == Way::DisableBody) {
      // The sphere is now a static collider inside a static volume: neither moves, so no
      // pair; that is an end of a live pair, reported.
      EXPECT_EQ(events, (std::vector<std::string>{"zone:end:Ball", "ball:end:Zone"}));
      continue;
    }
    for (const std::string& e : events) EXPECT_EQ(e.find(":end:"), std::string::npos) << e;
    if (way == Way::DestroyNode) {
      // Destruction waits for the end of the frame, so that frame's step still saw it.
      EXPECT_EQ(events, (std::vector<std::string>{"zone:stay:Ball", "ball:stay:Zone"}));
      continue;
    }
    EXPECT_TRUE(events.empty());
    // Back on: a fresh begin.
    if (way == Way::DisableCollider) ball->GetComponent<eng::SphereCollider>()->SetEnabled(true);
    if (way == Way::DeactivateNode) ball->SetActive(true);
    scene.Step(1, Step);
    EXPECT_EQ(CountOf(events, "zone:begin:Ball"), 1);
  }
}

namespace {
// On its first begin, deactivates one node and destroys another at once.
class Havoc : public eng::Component {
 public:
  Havoc(eng::Node* off, eng::Node* gone, std::vector<std::string>* out) : _off(off), _gone(gone), _out(out) {}
  void OnOverlapBegin(eng::Collider& other) override {
    _out->push_back("begin:" + other.GetNode().Name());
    // _gone dangles after the first run, so a later begin is still logged but must not reach the
    // lines below.
    if (_done) return;
    _done = true;
    _off->SetActive(false);
    // Unlike Destroy, which waits for the end of the frame, this removes the node while contact
    // events are still being handed out.
    GetScene().DestroyNow(_gone);
  }
  void OnOverlapStay(eng::Collider& other) override { _out->push_back("stay:" + other.GetNode().Name()); }
  void OnOverlapEnd(eng::Collider& other) override { _out->push_back("end:" + other.GetNode().Name()); }

 private:
  eng::Node* _off;
  eng::Node* _gone;
  std::vector<std::string>* _out;
  bool _done = false;
};
}  // namespace

TEST_F(PhysicsTest, HookThatDeactivatesAndDestroysDuringDispatchIsSafe) {
  eng::Node* zone = Volume("Zone", {0, 0, 0}, {4, 4, 4});
  eng::Node* a = Sphere("A", {0, 0, 0});
  eng::Node* b = Sphere("B", {0.5f, 0, 0});
  eng::Node* c = Sphere("C", {-0.5f, 0, 0});
  // Kinematic bodies are not pushed or pulled down, so all three overlap the zone from the first
  // step on.
  for (eng::Node* n : {a, b, c}) n->GetComponent<eng::RigidBody>()->SetKinematic(true);
  std::vector<std::string> seenByB, seenByC;
  b->AddComponent<ContactLog>(&seenByB, "b");
  c->AddComponent<ContactLog>(&seenByC, "c");
  // B is the one switched off and C the one destroyed, both while A's begin is being delivered.
  zone->AddComponent<Havoc>(b, c, &log);
  Steps(3);
  // A entered first (creation order); B and C were switched off before their turn.
  EXPECT_EQ(log, (std::vector<std::string>{"begin:A", "stay:A", "stay:A"}));
  // B and C must miss their own side of the overlap as well. The lists belong to the test, so C's
  // can be read although C is gone.
  EXPECT_TRUE(seenByB.empty());
  EXPECT_TRUE(seenByC.empty());
}

TEST_F(PhysicsTest, HitsCarryTheOtherSideThePointAndTheNormal) {
  eng::Node* ground = Ground();
  ground->AddComponent<ContactLog>(&log, "ground");
  eng::Node* ball = Sphere("Ball", {0, 1.5f, 0});
  auto* ballLog = ball->AddComponent<ContactLog>(&log, "ball");
  Steps(60);
  // The ball rests on the ground for many of the 60 steps, yet a lasting contact counts as one
  // hit.
  EXPECT_EQ(CountOf(log, "ground:hit:Ball"), 1);
  EXPECT_EQ(CountOf(log, "ball:hit:Ground"), 1);
  const eng::Hit& hit = ballLog->lastHit;
  EXPECT_EQ(hit.node, ground);
  EXPECT_EQ(hit.body, nullptr);  // the ground is static
  EXPECT_EQ(hit.self, ball->GetComponent<eng::SphereCollider>());
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);  // from the ground toward the ball
  EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
  ball->SetPosition({0, 5, 0});
  Steps(1);
  EXPECT_EQ(CountOf(log, "ground:unhit:Ball"), 1);
  EXPECT_EQ(CountOf(log, "ball:unhit:Ground"), 1);
}

TEST_F(PhysicsTest, ContactsOfAChildColliderAlsoReachTheBodysNode) {
  Volume("Zone", {0, 0, 0}, {2, 2, 2});
  eng::Node* root = world.CreateNode("Character");
  root->SetPosition({0, 0, 5});
  auto* body = root->AddComponent<eng::RigidBody>();
  body->SetUseGravity(false);
  eng::Node* hand = world.CreateNode("Hand", root);
  // The hand passes at x = 1 with radius 0.2, so it reaches 0.2 into a zone whose side lies at x =
  // 1. The root has no collider of its own, and whatever it hears comes through the hand.
  hand->SetLocalPosition({1, 0, 0});
  hand->AddComponent<eng::SphereCollider>()->SetRadius(0.2f);
  root->AddComponent<ContactLog>(&log, "root");
  hand->AddComponent<ContactLog>(&log, "hand");
  body->SetVelocity({0, 0, -5});
  Steps(80);  // from z = 5 through the zone to z = -3
  EXPECT_EQ(CountOf(log, "root:begin:Zone"), 1);
  EXPECT_EQ(CountOf(log, "hand:begin:Zone"), 1);
  EXPECT_EQ(CountOf(log, "root:end:Zone"), 1);
}

namespace {
// Writes which of its node's colliders each overlap hook was told about.
class SelfLog : public eng::Component {
 public:
  explicit SelfLog(std::vector<std::string>* out) : _out(out) {}
  void OnOverlapBegin(eng::Collider& c) override { Write("begin", c); }
  void OnOverlapEnd(eng::Collider& c) override { Write("end", c); }

 private:
  void Write(const char* what, eng::Collider& other) {
    eng::Collider* self = GetScene().FindSystem<eng::PhysicsWorld>()->ContactSelf();
    _out->push_back(std::string(what) + ":" + (self ? self->GetNode().Name() : "none") + "-" + other.GetNode().Name());
  }
  std::vector<std::string>* _out;
};
}  // namespace

TEST_F(PhysicsTest, AnOverlapHookIsToldWhichOfItsCollidersTouched) {
  Volume("Zone", {0, 0, 0}, {2, 2, 2});
  eng::Node* root = world.CreateNode("Character");
  root->SetPosition({0, 0, 5});
  auto* body = root->AddComponent<eng::RigidBody>();
  body->SetUseGravity(false);
  root->AddComponent<eng::SphereCollider>()->SetRadius(0.2f);
  eng::Node* hand = world.CreateNode("Hand", root);
  hand->SetLocalPosition({0.9f, 0, 0});
  hand->AddComponent<eng::SphereCollider>()->SetRadius(0.2f);
  root->AddComponent<SelfLog>(&log);
  body->SetVelocity({0, 0, -5});
  Steps(80);
  EXPECT_EQ(log, (std::vector<std::string>{"begin:Character-Zone", "begin:Hand-Zone", "end:Character-Zone",
                                           "end:Hand-Zone"}));
  EXPECT_EQ(physics->ContactSelf(), nullptr);
}

TEST_F(PhysicsTest, LayerMatrixMasksContacts) {
  struct Case {
    const char* name;
    bool collide;
  };
  for (Case c : {Case{"colliding", true}, Case{"masked", false}}) {
    SCOPED_TRACE(c.name);
    eng::PhysicsLayers::Project().SetCollides(GroundLayer, CharacterLayer, c.collide);
    eng::TestWorld scene;
    scene.GetClock().fixedStep = Step;
    std::vector<std::string> events;
    eng::Node* g = scene.CreateNode("Ground");
    g->SetLayer(GroundLayer);
    g->SetPosition({0, -0.5f, 0});
    g->AddComponent<eng::BoxCollider>()->SetSize({10, 1, 10});
    g->AddComponent<ContactLog>(&events, "ground");
    eng::Node* zone = scene.CreateNode("Zone");
    zone->SetLayer(GroundLayer);
    zone->SetPosition({0, 3, 0});
    auto* volume = zone->AddComponent<eng::BoxCollider>();
    volume->SetTrigger(true);
    zone->AddComponent<ContactLog>(&events, "zone");
    eng::Node* ball = scene.CreateNode("Ball");
    ball->SetLayer(CharacterLayer);
    ball->SetPosition({0, 3, 0});
    ball->AddComponent<eng::SphereCollider>();
    ball->AddComponent<eng::RigidBody>();
    scene.Step(100, Step);
    EXPECT_EQ(CountOf(events, "zone:begin:Ball"), c.collide ? 1 : 0);
    EXPECT_EQ(CountOf(events, "ground:hit:Ball"), c.collide ? 1 : 0);
    if (c.collide)
      EXPECT_NEAR(ball->Position().y, 0.5f, 0.03f);
    else
      EXPECT_LT(ball->Position().y, -5.0f);  // fell through
  }
}

TEST_F(PhysicsTest, ChangingTheMatrixOrTheLayerMidRunRefiltersLivePairs) {
  for (bool byLayer : {false, true}) {
    SCOPED_TRACE(byLayer ? "node moved to a masked layer" : "matrix changed");
    eng::PhysicsLayers::Project().SetCollides(GroundLayer, CharacterLayer, true);
    eng::PhysicsLayers::Project().SetCollides(GroundLayer, RagdollLayer, false);
    eng::TestWorld scene;
    scene.GetClock().fixedStep = Step;
    eng::Node* g = scene.CreateNode("Ground");
    g->SetLayer(GroundLayer);
    g->SetPosition({0, -0.5f, 0});
    g->AddComponent<eng::BoxCollider>()->SetSize({10, 1, 10});
    eng::Node* ball = scene.CreateNode("Ball");
    ball->SetLayer(CharacterLayer);
    ball->SetPosition({0, 0.5f, 0});
    ball->AddComponent<eng::SphereCollider>();
    ball->AddComponent<eng::RigidBody>();
    scene.Step(10, Step);
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.03f);
    if (byLayer)
      ball->SetLayer(RagdollLayer);
    else
      eng::PhysicsLayers::Project().SetCollides(GroundLayer, CharacterLayer, false);
    scene.Step(30, Step);
    EXPECT_LT(ball->Position().y, 0.0f);
  }
}

TEST_F(PhysicsTest, ScalingANodeRescalesItsShape) {
  Ground();
  eng::Node* ball = Sphere("Ball", {0, 0.5f, 0});
  Steps(10);
  // The radius goes from 0.5 to 1, which leaves the ball half a unit deep in the ground. It must
  // be pushed out until its centre rests at 1.0.
  ball->SetLocalScale({2, 2, 2});
  Steps(60);
  EXPECT_NEAR(ball->Position().y, 1.0f, 0.03f);
  EXPECT_NEAR(ball->GetComponent<eng::SphereCollider>()->WorldBounds().Size().x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, StaticAndKinematicSolidsDoNotHitEachOther) {
  eng::Node* ground = Ground();
  ground->AddComponent<ContactLog>(&log, "ground");
  // The sphere reaches 0.3 below the ground's surface, a real overlap, but neither side can be
  // moved by a contact.
  eng::Node* platform = Sphere("Platform", {0, 0.2f, 0});
  platform->GetComponent<eng::RigidBody>()->SetKinematic(true);
  Steps(5);
  EXPECT_TRUE(log.empty());
}

namespace {

// Components that take one contact hook each, or inherit them all.
struct EndsOnly : eng::Component {
  explicit EndsOnly(std::vector<std::string>* out) : log(out) {}
  void OnOverlapEnd(eng::Collider& c) override { log->push_back("ends:end:" + c.GetNode().Name()); }
  std::vector<std::string>* log;
};
struct HitsOnly : eng::Component {
  explicit HitsOnly(std::vector<std::string>* out) : log(out) {}
  void OnHitBegin(const eng::Hit& h) override { log->push_back("hits:hit:" + h.collider->GetNode().Name()); }
  std::vector<std::string>* log;
};
// Overrides nothing itself, so it is called only if inherited hooks count.
struct InheritedLog : ContactLog {
  using ContactLog::ContactLog;
};

}  // namespace

// Only components with contact hooks are called; one hook alone or hooks from a base count.
TEST_F(PhysicsTest, ContactHooksReachComponentsThatTakeOnlySomeOrInheritThem) {
  Ground();
  eng::Node* zone = Volume("Zone", {0, 1, 0}, {1, 2, 1});
  zone->AddComponent<EndsOnly>(&log);
  eng::Node* walker = Walker(world, {-3, 0, 0}, {3, 0, 0});
  walker->AddComponent<InheritedLog>(&log, "walker");
  // Far enough along x that the walker, which ends near x = 3, does not reach it.
  eng::Node* ball = Sphere("Ball", {5, 2, 0}, 0.5f);
  ball->AddComponent<HitsOnly>(&log);
  Steps(100);
  EXPECT_EQ(CountOf(log, "ends:end:Walker"), 1);
  EXPECT_EQ(CountOf(log, "walker:begin:Zone"), 1);
  EXPECT_EQ(CountOf(log, "walker:end:Zone"), 1);
  EXPECT_EQ(CountOf(log, "hits:hit:Ground"), 1);
}

// Stays are heard from the step after a listener arrives, on either side and on the node of
// the body a collider rides on.
TEST_F(PhysicsTest, StaysReachListenersAddedWhileAlreadyInside) {
  struct Case {
    const char* name;
    bool onZone;     // the listener goes on the volume's node, else on the mover's body node
    bool childShape; // the mover's shape sits on a child of its body's node
  };
  for (Case c : {Case{"volume", true, false}, Case{"body", false, false}, Case{"body of a child shape", false, true}}) {
    SCOPED_TRACE(c.name);
    eng::TestWorld scene;
    scene.GetClock().fixedStep = Step;
    std::vector<std::string> heard;
    eng::Node* zone = TriggerBox(scene);
    eng::Node* mover = scene.CreateNode("Mover");
    mover->AddComponent<eng::RigidBody>()->SetUseGravity(false);
    eng::Node* shape = c.childShape ? scene.CreateNode("Shape", mover) : mover;
    shape->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
    scene.Step(5, Step);  // inside, nobody listening
    eng::Node* listener = c.onZone ? zone : mover;
    listener->AddComponent<ContactLog>(&heard, "listener");
    scene.Step(5, Step);
    std::string other = c.onZone ? shape->Name() : "Zone";
    EXPECT_EQ(CountOf(heard, "listener:begin:" + other), 0);
    EXPECT_GE(CountOf(heard, "listener:stay:" + other), 4);
  }
}

// A crowd's volume pairs are put in order once and that order is reused while the same
// pairs come back; a step with as many pairs but others, or the same ones found in another
// order (a member's collider switched off and on: Bullet meets it anew), must not reuse it.
TEST_F(PhysicsTest, AVolumeHoldingCapsulesTellsEveryChangeOfItsMembersInTheSameStep) {
  eng::Node* zone = world.CreateNode("Zone");
  auto* sphere = zone->AddComponent<eng::SphereCollider>();
  sphere->SetRadius(3.0f);
  sphere->SetTrigger(true);
  zone->AddComponent<ContactLog>(&log, "zone");
  std::vector<eng::Node*> members;
  for (int i = 0; i < 4; ++i) {
    eng::Node* n = Walker(world, {i - 1.5f, -0.9f, 0}, {0, 0, 0});
    n->SetName("M" + std::to_string(i));
    members.push_back(n);
  }
  eng::Node* outside = Walker(world, {10, -0.9f, 0}, {0, 0, 0});
  outside->SetName("Out");
  Steps(3);
  ASSERT_EQ(CountOf(log, "zone:begin:M0"), 1);
  log.clear();
  members[1]->SetPosition({-10, -0.9f, 0});
  outside->SetPosition({0.5f, -0.9f, 1});
  Steps(1);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"zone:begin:Out", "zone:end:M1", "zone:stay:M0", "zone:stay:M2",
                                           "zone:stay:M3"}));
  log.clear();
  Steps(1);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"zone:stay:M0", "zone:stay:M2", "zone:stay:M3", "zone:stay:Out"}));

  log.clear();
  auto* capsule = members[2]->GetComponent<eng::CapsuleCollider>();
  capsule->SetEnabled(false);  // dropped without an end
  capsule->SetEnabled(true);
  Steps(1);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"zone:begin:M2", "zone:stay:M0", "zone:stay:M3", "zone:stay:Out"}));
  log.clear();
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"zone:stay:M0", "zone:stay:M2", "zone:stay:M3", "zone:stay:Out"}));
}

// Sphere volumes against capsule bodies (a crowd's zones and its members) are measured by our
// own distance test: begin and end must fall exactly where the surfaces meet, along the
// capsule's side and off its rounded ends, standing or lying.
TEST_F(PhysicsTest, ASphereVolumeMeetsACapsuleWhereTheirSurfacesMeet) {
  struct Case {
    const char* name;
    glm::vec3 at;  // the capsule's centre; a gap of 0 puts its surface on the sphere's
    glm::vec3 gapDirection;
    bool lying;    // along x rather than y
  };
  // A quarter turn about z lays the capsule's own axis, y, along x.
  const glm::quat lying = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  // Surfaces meet where the distance from the sphere's centre to the capsule's segment is 1 + 0.3
  // = 1.3. Beside the capsule that is the centre distance; off an end the half segment adds 0.6,
  // giving 1.9. In the last case the lower segment end lies at 1.3 times the diagonal, so the
  // rounded end is what touches.
  const Case cases[] = {
      {"beside, standing", {1.3f, 0, 0}, {1, 0, 0}, false},
      {"off the top end, standing", {0, 1.9f, 0}, {0, 1, 0}, false},
      {"off an end, lying", {1.9f, 0, 0}, {1, 0, 0}, true},
      {"beside, lying", {0, 0, 1.3f}, {0, 0, 1}, true},
      {"off the end's shoulder, standing", glm::vec3(0, 0.6f, 0) + 1.3f * glm::normalize(glm::vec3(1, 1, 0)),
       glm::normalize(glm::vec3(1, 1, 0)), false},
  };
  eng::Node* zone = Sphere("Zone", {0, 0, 0}, 1.0f, false);
  zone->GetComponent<eng::SphereCollider>()->SetTrigger(true);
  zone->AddComponent<ContactLog>(&log, "zone");
  eng::Node* walker = Walker(world, {50, 0, 0}, {0, 0, 0});
  walker->GetComponent<eng::CapsuleCollider>()->SetCenter({0, 0, 0});  // segment from -0.6 to 0.6
  Steps(1);
  for (const Case& c : cases) {
    // Two hundredths either side of touching: an overlap must begin at 1.28 from the segment and
    // must not at 1.32.
    for (float gap : {-0.02f, 0.02f}) {
      SCOPED_TRACE(std::string(c.name) + (gap < 0 ? ", overlapping" : ", apart"));
      log.clear();
      walker->SetPositionAndRotation(c.at + gap * c.gapDirection, c.lying ? lying : glm::quat(1, 0, 0, 0));
      Steps(1);
      std::vector<std::string> in = log;
      walker->SetPosition({50, 0, 0});
      Steps(1);
      // For the overlapping gap, moving away closes the pair. In the other branch log.front() is
      // evaluated only when the check fails, so an empty list is not read.
      if (gap < 0)
        EXPECT_EQ(log, (std::vector<std::string>{"zone:begin:Walker", "zone:end:Walker"}));
      else
        EXPECT_TRUE(log.empty()) << log.front();
      EXPECT_EQ(in.size(), gap < 0 ? 1u : 0u);
    }
  }
}

// Two standing capsules side by side, the right one turned. Turned about its own axis a
// capsule fills the same space, so the broadphase must not pair it sooner for the turn
// (Bullet's own box of a turned capsule is up to 1.4 times as wide, which tripled a crowd's
// pairs); tilted or lying it still meets the other where the surfaces meet.
TEST_F(PhysicsTest, ATurnedCapsuleIsPairedAndHitByItsRealSize) {
  struct Case {
    const char* name;
    float gap;  // between the surfaces while both stand
    glm::vec3 axis;
    float degrees;
    bool paired, hit;
  };
  for (Case c : {Case{"apart, turned about its axis", 0.2f, {0, 1, 0}, 45, false, false},
                 Case{"touching, turned about its axis", -0.01f, {0, 1, 0}, 45, true, true},
                 Case{"apart, tilted toward the other", 0.2f, {0, 0, 1}, 45, true, true},
                 Case{"apart, lying toward the other", 0.2f, {0, 0, 1}, 90, true, true}}) {
    SCOPED_TRACE(c.name);
    eng::TestWorld scene;
    scene.GetClock().fixedStep = Step;
    auto* stepped = scene.GetOrAddSystem<eng::PhysicsWorld>();
    std::vector<std::string> hits;
    for (float side : {-1.0f, 1.0f}) {
      eng::Node* n = Walker(scene, {side * (0.3f + c.gap / 2), 1, 0}, {0, 0, 0});
      if (side > 0) n->SetRotation(glm::angleAxis(glm::radians(c.degrees), c.axis));
      n->GetComponent<eng::CapsuleCollider>()->SetCenter({0, 0, 0});
      n->AddComponent<ContactLog>(&hits, side < 0 ? "left" : "right");
    }
    scene.Step(2, Step);
    EXPECT_EQ(stepped->Stats().candidatePairs > 0, c.paired);
    EXPECT_EQ(CountOf(hits, "left:hit:Walker") > 0, c.hit);
  }
}

namespace {
class Bystander : public eng::Component {};
}  // namespace

// Delivery passes over the components that hear nothing by a list the node keeps: a listener
// behind many of them, or behind one that was destroyed (the rest move up), still hears.
TEST_F(PhysicsTest, AListenerBehindComponentsThatHearNothingStillHearsEverything) {
  struct Case {
    const char* name;
    int before;         // components without hooks ahead of the listener
    bool destroyFirst;  // the first of them is destroyed once the listener is inside
  };
  for (Case c : {Case{"a few ahead", 3, false}, Case{"forty ahead", 40, false}, Case{"one ahead destroyed", 3, true},
                 Case{"one of forty ahead destroyed", 40, true}}) {
    SCOPED_TRACE(c.name);
    eng::TestWorld scene;
    scene.GetClock().fixedStep = Step;
    std::vector<std::string> heard;
    TriggerBox(scene);
    eng::Node* mover = scene.CreateNode("Mover");
    mover->AddComponent<eng::RigidBody>()->SetUseGravity(false);
    mover->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
    std::vector<Bystander*> bystanders;
    for (int i = 0; i < c.before; ++i) bystanders.push_back(mover->AddComponent<Bystander>());
    mover->AddComponent<ContactLog>(&heard, "mover");
    scene.Step(3, Step);
    EXPECT_EQ(CountOf(heard, "mover:begin:Zone"), 1);
    EXPECT_EQ(CountOf(heard, "mover:stay:Zone"), 2);
    if (c.destroyFirst) scene.Destroy(bystanders.front());
    scene.Step(3, Step);
    EXPECT_EQ(CountOf(heard, "mover:stay:Zone"), 5);
    mover->SetPosition({10, 0, 0});
    scene.Step(1, Step);
    EXPECT_EQ(CountOf(heard, "mover:end:Zone"), 1);
  }
}
