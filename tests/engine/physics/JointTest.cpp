#include "PhysicsFixture.h"

#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/platform/Log.h"

using namespace physics_test;

TEST_F(PhysicsTest, FixedJointHoldsUntilItsBreakForceIsSetToZero) {
  eng::Node* lamp = Sphere("Lamp", {0, 5, 0});
  auto* joint = lamp->AddComponent<eng::FixedJoint>();  // tied to the world where it is
  int brokenCalls = 0;
  eng::Subscription broken = joint->OnBroken.Add([&](eng::Joint& j) {
    EXPECT_EQ(&j, joint);
    ++brokenCalls;
  });
  Steps(50);
  EXPECT_NEAR(lamp->Position().y, 5.0f, 0.01f);
  EXPECT_FALSE(joint->IsBroken());
  joint->SetBreakForce(0.0f);
  Steps(1);
  EXPECT_TRUE(joint->IsBroken());
  EXPECT_EQ(brokenCalls, 1);
  Steps(50);
  EXPECT_LT(lamp->Position().y, 2.0f);
  EXPECT_EQ(brokenCalls, 1);
}

TEST_F(PhysicsTest, JointBreaksOnlyUnderMoreThanItsBreakForce) {
  struct Case {
    const char* name;
    float breakForce;  // newtons; a 10 kg weight pulls with about 98
    bool breaks;
  };
  for (Case c : {Case{"unbreakable", std::numeric_limits<float>::infinity(), false},
                 Case{"strong", 1000.0f, false}, Case{"weak", 20.0f, true}}) {
    SCOPED_TRACE(c.name);
    eng::TestWorld scene;
    scene.GetClock().fixedStep = Step;
    eng::Node* hook = scene.CreateNode("Hook");
    hook->SetPosition({0, 5, 0});
    hook->AddComponent<eng::SphereCollider>()->SetRadius(0.2f);
    hook->AddComponent<eng::RigidBody>()->SetKinematic(true);
    eng::Node* weight = scene.CreateNode("Weight");
    weight->SetPosition({0, 4, 0});
    weight->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
    weight->AddComponent<eng::RigidBody>()->SetMass(10.0f);
    auto* joint = weight->AddComponent<eng::FixedJoint>();
    joint->SetConnectedBody(hook->GetComponent<eng::RigidBody>());
    joint->SetBreakForce(c.breakForce);
    scene.Step(50, Step);
    EXPECT_EQ(joint->IsBroken(), c.breaks);
    EXPECT_EQ(weight->Position().y > 3.9f, !c.breaks);
  }
}

// A joint whose bodies are both held kinematic is idle; it must hold again as soon as one
// side is let go, however often that changes.
TEST_F(PhysicsTest, JointHoldsAgainWhenItsBodyIsLetGoAfterBeingHeld) {
  eng::Node* hook = Sphere("Hook", {0, 5, 0});
  hook->GetComponent<eng::RigidBody>()->SetKinematic(true);
  eng::Node* weight = Sphere("Weight", {0, 4, 0});
  auto* body = weight->GetComponent<eng::RigidBody>();
  auto* joint = weight->AddComponent<eng::FixedJoint>();
  joint->SetConnectedBody(hook->GetComponent<eng::RigidBody>());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    body->SetKinematic(true);
    Steps(10);
    body->SetKinematic(false);
    Steps(50);
    EXPECT_NEAR(weight->Position().y, 4.0f, 0.05f);
    EXPECT_FALSE(joint->IsBroken());
  }
  hook->GetComponent<eng::RigidBody>()->SetKinematic(false);  // both loose: they fall together
  Steps(50);
  EXPECT_LT(hook->Position().y, 4.0f);
  EXPECT_NEAR(glm::distance(hook->Position(), weight->Position()), 1.0f, 0.05f);
}

TEST_F(PhysicsTest, JointWithoutABodyOnItsNodeSaysSo) {
  eng::LogCapture capture;
  world.CreateNode("Loose")->AddComponent<eng::HingeJoint>();
  Steps(2);
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "Joint on 'Loose' has no RigidBody"));
  EXPECT_EQ(capture.Count(eng::LogLevel::Error), 1);  // said once, not every step
}

TEST_F(PhysicsTest, HingeJointKeepsItsAngleWithinItsLimits) {
  eng::Node* door = world.CreateNode("Door");
  door->SetPosition({0.5f, 1, 0});
  door->AddComponent<eng::BoxCollider>()->SetSize({1, 2, 0.1f});
  auto* body = door->AddComponent<eng::RigidBody>();
  body->SetUseGravity(false);
  auto* hinge = door->AddComponent<eng::HingeJoint>();
  hinge->SetAnchor({-0.5f, 0, 0});
  hinge->SetHingeAxis({0, 1, 0});
  hinge->SetLimits(true, -30.0f, 30.0f);
  body->SetAngularVelocity({0, 3, 0});
  Steps(100);
  float yaw = door->EulerAngles().y;
  if (yaw > 180.0f) yaw -= 360.0f;
  EXPECT_LE(std::abs(yaw), 32.0f);
  EXPECT_GT(std::abs(yaw), 20.0f);  // it did turn, up to the stop
  // The hinge edge stays where it was.
  EXPECT_NEAR(glm::distance(door->TransformPoint({-0.5f, 0, 0}), glm::vec3(0, 1, 0)), 0.0f, 0.02f);
}

namespace {

struct Bone {
  const char* name;
  int parent;           // index of the parent bone, -1 for the pelvis
  glm::vec3 offset;     // from the parent bone's node, in metres
  glm::vec3 direction;  // the bone's length runs this way from its node
  float length;
  bool hinge;  // knees and elbows bend one way; the rest are cone-twist
};

// Ten bones of a standing figure, nested like a character model's skeleton.
const Bone Skeleton[] = {
    {"Pelvis", -1, {0, 1.0f, 0}, {0, 1, 0}, 0.25f, false},
    {"Spine", 0, {0, 0.25f, 0}, {0, 1, 0}, 0.35f, false},
    {"Head", 1, {0, 0.4f, 0}, {0, 1, 0}, 0.25f, false},
    {"UpperArmL", 1, {-0.2f, 0.3f, 0}, {-1, 0, 0}, 0.3f, false},
    {"LowerArmL", 3, {-0.32f, 0, 0}, {-1, 0, 0}, 0.3f, true},
    {"UpperArmR", 1, {0.2f, 0.3f, 0}, {1, 0, 0}, 0.3f, false},
    {"LowerArmR", 5, {0.32f, 0, 0}, {1, 0, 0}, 0.3f, true},
    {"UpperLegL", 0, {-0.12f, 0, 0}, {0, -1, 0}, 0.45f, false},
    {"UpperLegR", 0, {0.12f, 0, 0}, {0, -1, 0}, 0.45f, false},
    {"LowerLegR", 8, {0, -0.47f, 0}, {0, -1, 0}, 0.45f, true},
};

struct Ragdoll {
  std::vector<eng::Node*> bones;
  std::vector<eng::RigidBody*> bodies;
  std::vector<eng::Joint*> joints;              // joints[i] ties bone i+1 to its parent
  std::vector<glm::vec3> anchorInParent;        // the same joint point in the parent's frame
};

Ragdoll BuildRagdoll(eng::Scene& scene, eng::Node* character) {
  Ragdoll r;
  for (const Bone& b : Skeleton) {
    eng::Node* parent = b.parent < 0 ? character : r.bones[static_cast<size_t>(b.parent)];
    eng::Node* n = scene.CreateNode(b.name, parent);
    n->SetLayer(RagdollLayer);
    n->SetLocalPosition(b.offset);
    auto* capsule = n->AddComponent<eng::CapsuleCollider>();
    capsule->SetRadius(0.06f);
    capsule->SetHeight(b.length);
    capsule->SetCenter(b.direction * (b.length * 0.5f));
    capsule->SetDirection(b.direction.y != 0 ? eng::Axis::Y : eng::Axis::X);
    auto* body = n->AddComponent<eng::RigidBody>();
    body->SetKinematic(true);  // animated while alive
    body->SetAngularDrag(0.3f);
    r.bones.push_back(n);
    r.bodies.push_back(body);
    if (b.parent >= 0) {
      eng::Joint* joint = nullptr;
      if (b.hinge) {
        auto* h = n->AddComponent<eng::HingeJoint>();
        h->SetHingeAxis({0, 0, 1});
        h->SetLimits(true, -10.0f, 120.0f);
        joint = h;
      } else {
        auto* c = n->AddComponent<eng::ConeTwistJoint>();
        c->SetTwistAxis(b.direction);
        c->SetLimits(40.0f, 40.0f, 20.0f);
        joint = c;
      }
      joint->SetConnectedBody(r.bodies[static_cast<size_t>(b.parent)]);
      r.joints.push_back(joint);
      r.anchorInParent.push_back(parent->InverseTransformPoint(n->Position()));
    }
  }
  return r;
}

}  // namespace

TEST_F(PhysicsTest, RagdollReleasedFromKinematicFallsAsOneConnectedBody) {
  Ground();
  eng::Node* character = world.CreateNode("Character");
  character->SetPosition({0, 0.2f, 0});
  Ragdoll r = BuildRagdoll(world, character);
  Steps(20);
  // Kinematic: it stands where its nodes put it.
  EXPECT_NEAR(r.bones[0]->Position().y, 1.2f, 1e-4f);

  for (eng::RigidBody* body : r.bodies) body->SetKinematic(false);
  r.bodies[2]->AddImpulse({0, 0, 0.5f});  // a push at the head so it topples
  Steps(250);

  float highest = -1e9f;
  for (size_t i = 0; i < r.bones.size(); ++i) {
    SCOPED_TRACE(Skeleton[i].name);
    glm::vec3 p = r.bones[i]->Position();
    EXPECT_GT(p.y, -0.05f);  // nothing sank through the ground
    highest = std::max(highest, p.y);
    EXPECT_LT(glm::length(r.bodies[i]->Velocity()), 0.3f);  // at rest
  }
  EXPECT_LT(highest, 0.6f);  // it fell down
  for (size_t i = 0; i < r.joints.size(); ++i) {
    SCOPED_TRACE(Skeleton[i + 1].name);
    eng::Node* child = r.bones[i + 1];
    eng::Node* parent = r.bones[static_cast<size_t>(Skeleton[i + 1].parent)];
    glm::vec3 onChild = child->Position();
    glm::vec3 onParent = parent->TransformPoint(r.anchorInParent[i]);
    EXPECT_LT(glm::distance(onChild, onParent), 0.05f);  // still joined
    EXPECT_FALSE(r.joints[i]->IsBroken());
  }
}
