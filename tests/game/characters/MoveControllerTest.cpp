// Movers: walking to a target and stopping in reach, the one-shot reach callback, the
// sum of two characters' reach radii, axis-limited turning, inactive and look-only movers,
// and crowd members copying the crowd's velocity.
#include <cmath>
#include <memory>

#include "game/characters/ObstacleMoveController.h"
#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {
namespace {

// Length in the ground plane: height is dropped, so a fall or a height difference never counts.
// (3, 5, 4) gives 5.
float Flat(const glm::vec3& v) { return std::hypot(v.x, v.z); }

class MoveControllerTest : public CharacterTest {
 protected:
  // A walker with a plain mover (its own speed of 4), initialized.
  Figure Walker(const std::string& name, glm::vec3 at) {
    // Enemy team, so the mover is driven by its own target and speed rather than by a crowd.
    Figure f = Make<CustomCharacter, MoveController>(name, at, CharacterTeam::Enemy);
    f.character->Initialize();
    return f;
  }
  // The info is shared: the test keeps it while the mover works on it, so a change the mover
  // makes, such as clearing the callback, shows here. The callback starts out unset.
  std::shared_ptr<MoveTargetInfo> TargetAt(glm::vec3 at, float reach) {
    auto info = std::make_shared<MoveTargetInfo>();
    eng::Node* node = world.CreateNode("Target", level);
    node->SetPosition(at);
    info->Target = node;
    info->MinDistanceToTarget = reach;
    return info;
  }
};

TEST_F(MoveControllerTest, WalksTowardTheTargetAtItsSpeedAndStopsInReachCallingBackOnce) {
  Figure f = Walker("Walker", {0, 0, 0});
  auto target = TargetAt({3, 0, 4}, 0.5f);
  int reached = 0;
  target->OnReachedTarget = [&] { ++reached; };
  f.mover->SetTarget(target);

  // At 4 units a second, ten steps of 0.02 s cover at most 0.8 of the 5 units, so the walker is
  // still well out of reach.
  Steps(10);
  EXPECT_NEAR(Flat(f.mainBody->Velocity()), 4.0f, 0.05f);
  EXPECT_TRUE(f.animator->IsRun());
  // It has turned toward the target (turning 10 per second, a fifth of the way each step).
  glm::vec3 facing = f.node->Forward();
  // (0.6, 0, 0.8) is (3, 0, 4) / 5. After ten steps about 0.8^10, a tenth, of the turn is left, a
  // few degrees, which 0.99 allows.
  EXPECT_GT(glm::dot(glm::normalize(glm::vec3(facing.x, 0, facing.z)), glm::vec3(0.6f, 0, 0.8f)), 0.99f);

  ASSERT_TRUE(world.StepUntil([&] { return reached > 0; }, 200, Step));
  Steps(50);  // standing in reach for a whole second
  EXPECT_EQ(reached, 1);
  // The mover empties the callback it has called; that is what makes it one-shot while the walker
  // goes on standing in reach.
  EXPECT_FALSE(target->OnReachedTarget);
  // The slack is one step's travel: 0.5 + 4 x 0.02 = 0.58.
  EXPECT_LE(Flat(f.node->Position() - glm::vec3(3, 0, 4)), 0.5f + 4.0f * Step);
  EXPECT_LT(Flat(f.mainBody->Velocity()), 1e-3f);
  EXPECT_FALSE(f.animator->IsRun());
}

TEST_F(MoveControllerTest, AChaserStopsAtTheSumOfBothReachRadii) {
  Figure guard = Walker("Guard", {0, 0, 0});
  Figure member = Make("Member", {0, 0, 6}, CharacterTeam::Player);
  member.character->Initialize();
  guard.character->GetMoveTargetInfo()->MinDistanceToTarget = 0.5f;
  auto prey = member.character->GetMoveTargetInfo();
  prey->MinDistanceToTarget = 0.7f;
  // Marked as a character, the prey is to be reached at both radii added: 0.5 + 0.7 = 1.2. The
  // guard's own share comes from its own target info.
  prey->IsCharacter = true;
  guard.mover->SetTarget(prey);

  Steps(150);
  float gap = Flat(member.node->Position() - guard.node->Position());
  EXPECT_LE(gap, 1.2f);
  // The lower bound is 1.2 - 0.08 - 0.01 = 1.11, one step past the sum. A guard that counted just
  // the prey's 0.7 would come closer and fail here.
  EXPECT_GT(gap, 1.2f - 4.0f * Step - 0.01f);
  EXPECT_LT(Flat(guard.mainBody->Velocity()), 1e-3f);
}

TEST_F(MoveControllerTest, TurningOnlyInTheGroundPlaneNeverTiltsTowardATargetAbove) {
  Figure f = Walker("Flat", {0, 0, 0});
  f.mover->SetForwardAxis(VectorAxis::X | VectorAxis::Z);
  f.mover->SetTarget(TargetAt({4, 6, 0}, 0.5f));
  Steps(20);
  EXPECT_NEAR(f.node->Forward().y, 0.0f, 1e-4f);
  EXPECT_GT(f.node->Forward().x, 0.95f);
  // The full 4 goes along x. Were the target's height part of the direction, x would get just 4 x
  // 4 / 7.2, about 2.2.
  EXPECT_NEAR(f.mainBody->Velocity().x, 4.0f, 0.05f);
}

// Blending the facing toward a target exactly behind never turns: the walker used to run away
// from it for good.
TEST_F(MoveControllerTest, AWalkerTurnsAroundForATargetStraightBehindIt) {
  Figure f = Walker("Walker", {0, 0, 0});
  auto target = TargetAt({0, 0, -3}, 0.3f);
  int reached = 0;
  target->OnReachedTarget = [&] { ++reached; };
  f.mover->SetTarget(target);
  ASSERT_TRUE(world.StepUntil([&] { return reached > 0; }, 150, Step));
  // Reach ends the walk near z = -2.7; running away would make z positive.
  EXPECT_LT(f.node->Position().z, -2.5f);
}

TEST_F(MoveControllerTest, AnInactiveMoverHoldsItsBodyStill) {
  Figure idle = Walker("Idle", {0, 0, 0});
  idle.mover->SetActive(false);
  idle.mover->SetTarget(TargetAt({0, 0, 10}, 0.1f));
  Steps(2);
  // A push from outside, as from a collision. The mover has to cancel it before the body moves: a
  // single step at 3 would already shift it by 0.06, far over the 0.001 allowed below.
  idle.mainBody->SetVelocity({3, 0, 0});
  Steps(5);
  EXPECT_LT(Flat(idle.mainBody->Velocity()), 1e-3f);
  EXPECT_NEAR(idle.node->Position().x, 0.0f, 1e-3f);
}

// Facing-only patrols hand out look-only targets and wait until the body faces them, so the
// mover must turn the body; it turns in place, even toward a target straight behind it.
TEST_F(MoveControllerTest, ALookOnlyTargetTurnsTheBodyInPlace) {
  struct Case {
    const char* name;
    glm::vec3 target;
    glm::vec3 facing;
  };
  // Facings are the targets seen from the looker at (5, 0, 0), with height dropped: (1, 6, 0) is 4
  // to the left and 6 up, so the body should face (-1, 0, 0).
  const Case cases[] = {
      {"to the right", {9, 0, 0}, {1, 0, 0}},
      {"straight behind", {5, 0, -10}, {0, 0, -1}},
      {"above and to the left", {1, 6, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Figure looker = Walker(std::string("Looker ") + c.name, {5, 0, 0});
    looker.mover->SetForwardAxis(VectorAxis::X | VectorAxis::Z);
    auto look = TargetAt(c.target, 0.1f);
    look->IsOnlyLook = true;
    looker.mover->SetTarget(look);
    Steps(2);
    looker.mainBody->SetVelocity({3, 0, 0});
    Steps(60);
    EXPECT_GT(glm::dot(looker.node->Forward(), c.facing), 0.99f);
    EXPECT_NEAR(looker.node->Forward().y, 0.0f, 1e-4f);
    EXPECT_LT(Flat(looker.mainBody->Velocity()), 1e-3f);
    // Sixty steps at the pushed speed of 3 would carry the body 3.6 units; 0.1 leaves room for
    // about one step of drift.
    EXPECT_NEAR(looker.node->Position().x, 5.0f, 0.1f);
    // The next row's looker stands on the same spot, so this one has to go first or their bodies
    // would overlap.
    world.Destroy(looker.node);
    Steps(1);
  }
}

TEST_F(MoveControllerTest, ATargetHandedOnFromTheReachCallbackKeepsItsOwnCallback) {
  Figure f = Walker("Patroller", {0, 0, 0});
  auto first = TargetAt({0, 0, 2}, 0.3f);
  auto second = TargetAt({2, 0, 2}, 0.3f);
  std::vector<std::string> log;
  second->OnReachedTarget = [&] { log.push_back("second"); };
  // The target is switched while the mover is still inside the reach call. If it cleared the
  // callback of its current target afterwards, it would wipe the second one's and "second" would
  // never be logged.
  first->OnReachedTarget = [&] {
    log.push_back("first");
    f.mover->SetTarget(second);
  };
  f.mover->SetTarget(first);
  Steps(200);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MoveControllerTest, StartedStoppedStandsUntilActivatedAndDisposedStopsStepping) {
  Figure f = Make<CustomCharacter, MoveController>("Late", {0, 0, 0}, CharacterTeam::Enemy);
  // Must be set before Initialize, which takes the starting state from it; hence Make here and not
  // Walker, which initializes at once.
  f.mover->SetStartStopped(true);
  f.character->Initialize();
  EXPECT_FALSE(f.mover->IsActive());
  EXPECT_TRUE(f.mover->CanStopped);
  f.mover->SetTarget(TargetAt({0, 0, 8}, 0.2f));
  Steps(10);
  EXPECT_NEAR(f.node->Position().z, 0.0f, 1e-3f);
  f.mover->SetActive(true);
  Steps(10);
  // Ten steps at 4 units a second give at most 0.8.
  EXPECT_GT(f.node->Position().z, 0.5f);
  f.mover->Dispose();
  EXPECT_FALSE(f.mover->IsActive());
  EXPECT_FALSE(f.mover->Enabled());
  // Initialize brings a disposed mover back and reads the flag again: with true it started
  // inactive above, with false it starts active.
  f.mover->SetStartStopped(false);
  f.mover->Initialize();
  EXPECT_TRUE(f.mover->Enabled());
  EXPECT_TRUE(f.mover->IsActive());
}

TEST_F(MoveControllerTest, AnObstacleMoverDrivesTheBodyItIsGiven) {
  eng::Node* block = world.CreateNode("Block", level);
  block->SetPosition({0, 0.5f, 0});
  block->AddComponent<eng::BoxCollider>()->SetSize({1, 1, 1});
  auto* body = block->AddComponent<eng::RigidBody>();
  // Without gravity the block keeps its height, and with rotation frozen contacts can't spin it;
  // what moves it is the mover.
  body->SetUseGravity(false);
  body->SetFreezeRotation(glm::bvec3(true));
  auto* mover = block->AddComponent<ObstacleMoveController>();
  // There is no character here to supply a body, so the mover is told which body and node to drive
  // before it is initialized.
  mover->SetDriven(body, block);
  mover->SetStartMovingSpeed(2.0f);
  mover->SetStartRotationSpeed(50.0f);
  mover->Initialize();
  mover->SetTarget(TargetAt({6, 0.5f, 0}, 0.1f));
  Steps(20);
  EXPECT_NEAR(body->Velocity().x, 2.0f, 0.05f);
  EXPECT_GT(block->Position().x, 0.5f);
}

// --- crowd members ---

class CrowdMemberTest : public CharacterTest {
 protected:
  Figure Member(const std::string& name, glm::vec3 at) {
    Figure f = Make(name, at, CharacterTeam::Player);
    auto* mover = static_cast<PlayerMovementController*>(f.mover);
    mover->SetSpeedCorrectionOutsideCrowd(0.5f);
    mover->SetGatherRate(0.0f);  // the plain copy of the crowd's velocity; gathering is tested on its own
    f.character->Initialize();
    return f;
  }
};

TEST_F(CrowdMemberTest, MembersCopyTheCrowdVelocityAndOnlyStraysArePulledBack) {
  FakeCrowd* crowd = MakeCrowd({0, 0, 0});
  crowd->velocity = {0, 0, 3};
  crowd->vertical = 1.0f;
  // Near stands 1 unit from the main point, inside the radius, and the stray 6 units away, outside
  // it.
  crowd->radius = 2.0f;
  Figure near = Member("Near", {1, 0, 0});
  Figure stray = Member("Stray", {6, 0, 0});
  Steps(3);

  EXPECT_NEAR(near.mainBody->Velocity().x, 0.0f, 1e-3f);
  EXPECT_NEAR(near.mainBody->Velocity().z, 3.0f, 1e-3f);
  EXPECT_NEAR(near.node->Forward().z, 1.0f, 1e-4f);
  EXPECT_TRUE(near.animator->IsRun());
  // Outside the radius: pulled toward the main point by 3 x 0.5, along the way back.
  glm::vec3 v = stray.mainBody->Velocity();
  EXPECT_NEAR(v.z, 3.0f, 0.05f);
  // The pull is added to the copied velocity, not put in its place: z stays 3 while x gets -1.5,
  // since the way back from x = 6 is toward -x.
  EXPECT_NEAR(v.x, -1.5f, 0.05f);
}

TEST_F(CrowdMemberTest, GatheringDriftsRunningMembersTowardTheMiddleOfTheRingOnly) {
  FakeCrowd* crowd = MakeCrowd({0, 0, 0});
  crowd->velocity = {0, 0, 3};
  crowd->vertical = 1.0f;
  crowd->radius = 4.0f;
  // The pull starts at half the ring (2 m here, past the 0.5 m floor): a packed middle is left
  // alone, or members would be pressed into each other every step.
  Figure centre = Member("Centre", {1.5f, 0, 0});  // in the ring's inner half
  Figure side = Member("Side", {3.0f, 0, 0});      // a metre past it, inside the radius
  for (const Figure* f : {&centre, &side}) {
    auto* mover = static_cast<PlayerMovementController*>(f->mover);
    mover->SetGatherRate(0.3f);
    mover->SetGatherFrom(0.5f);
  }
  Steps(3);
  EXPECT_NEAR(centre.mainBody->Velocity().x, 0.0f, 1e-3f);
  // 3 x 0.3 x 1 m toward the middle, on top of the crowd's own velocity.
  glm::vec3 v = side.mainBody->Velocity();
  EXPECT_NEAR(v.x, -0.9f, 0.05f);
  EXPECT_NEAR(v.z, 3.0f, 0.05f);

  crowd->velocity = {0, 0, 0};  // standing: nobody drifts
  crowd->vertical = 0.0f;
  Steps(3);
  EXPECT_NEAR(side.mainBody->Velocity().x, 0.0f, 1e-3f);
}

TEST_F(CrowdMemberTest, MembersStopWhenTheFingerLiftsOrTheyAreFreedAndChaseAtCrowdSpeed) {
  FakeCrowd* crowd = MakeCrowd({0, 0, 0});
  crowd->velocity = {0, 0, 3};
  crowd->vertical = 1.0f;
  Figure a = Member("A", {1, 0, 0});
  Figure freed = Member("Freed", {-1, 0, 0});
  Figure chaser = Member("Chaser", {0, 0, -1});
  eng::Node* far = world.CreateNode("Far", level);
  far->SetPosition({0, 0, -20});
  auto target = std::make_shared<MoveTargetInfo>();
  target->Target = far;
  chaser.mover->SetTarget(target);
  Steps(3);
  EXPECT_NEAR(Flat(chaser.mainBody->Velocity()), 3.0f, 0.05f);  // the crowd's speed, not its own 4

  // The crowd is still moving at 3, so the freed member stops because of its team, not for lack of
  // a velocity to copy.
  freed.character->SetCharacterTeam(CharacterTeam::None);
  Steps(1);
  EXPECT_LT(Flat(freed.mainBody->Velocity()), 1e-3f);
  EXPECT_FALSE(freed.animator->IsRun());

  // The drag ends: the members stop at once, before the axis reads 0 at the next step.
  crowd->draggingEnd.Raise();
  // Checked without a step in between, so the stop has to come from the event itself.
  EXPECT_FALSE(a.animator->IsRun());
  // The crowd's velocity stays at 3; the members must stand because the drag is over, not because
  // there is nothing left to copy.
  crowd->vertical = 0.0f;
  Steps(1);
  EXPECT_LT(Flat(a.mainBody->Velocity()), 1e-3f);
}

TEST_F(CrowdMemberTest, AMemberFollowsACrowdSetUpAfterItAndIgnoresItOnceDisposed) {
  // Initialized while there is no crowd yet, so the member has to find the crowd and hear its drag
  // event later on.
  Figure early = Member("Early", {1, 0, 0});
  FakeCrowd* crowd = MakeCrowd({0, 0, 0});
  crowd->velocity = {3, 0, 0};
  crowd->vertical = 1.0f;
  Steps(2);
  EXPECT_TRUE(early.animator->IsRun());
  crowd->draggingEnd.Raise();
  EXPECT_FALSE(early.animator->IsRun());

  Steps(1);
  early.character->Dispose();
  // Dispose must take the member's handler off the event, or a later drag's end would still call
  // into the disposed member.
  EXPECT_TRUE(crowd->draggingEnd.Empty());
}

TEST_F(CrowdMemberTest, AMemberDrivesTheBodyItsCharacterLinksNowAndLetsADestroyedOneGo) {
  FakeCrowd* crowd = MakeCrowd({0, 0, 0});
  crowd->velocity = {0, 0, 3};
  crowd->vertical = 1.0f;
  Figure member = Member("Member", {1, 0, 0});
  Steps(2);
  ASSERT_NEAR(member.mainBody->Velocity().z, 3.0f, 1e-3f);

  // The character's main body and transform set again in play, with nothing destroyed: the
  // mover drives the new one from the next step.
  eng::Node* standIn = world.CreateNode("StandIn", level);
  standIn->SetPosition({-1, 0.6f, 0});  // inside the crowd's radius: no pull back
  standIn->SetLayer(game::GameLayers::Character);
  auto* body = standIn->AddComponent<eng::RigidBody>();
  body->SetFreezeRotation(glm::bvec3(true));
  standIn->AddComponent<eng::CapsuleCollider>();
  CustomCharacter& c = *member.character;
  CharacterBase::Links links{c.GetHealthComponent(), c.CharacterCollision(), c.RagdollController(),
                             c.AnimatorController(), c.RootTransform(),     standIn,
                             c.TargetPoint(),        c.HideRootTarget(),    c.RootRigidbody(),
                             body,                   c.MainCollider(),      c.GetAutoDamageController(),
                             c.GetWeaponController()};
  c.SetLinks(links);
  crowd->velocity = {3, 0, 0};
  Steps(2);
  EXPECT_NEAR(body->Velocity().x, 3.0f, 0.05f);
  EXPECT_NEAR(standIn->Forward().x, 1.0f, 1e-4f);
  EXPECT_NEAR(member.node->Forward().z, 1.0f, 1e-4f);  // the old transform is no longer turned

  // Destroyed in play: the mover reads the link as empty and does nothing with it.
  world.Destroy(standIn);
  Steps(3);
  EXPECT_EQ(c.MainRigidbody(), nullptr);
  EXPECT_EQ(member.mover->RigidBody(), nullptr);
  EXPECT_EQ(member.mover->RootTransform(), nullptr);
}

// A facing set through SetForward is the one Node::LookAt gives, under a turned parent too;
// setting the same facing again leaves the node's pose version alone.
TEST_F(MoveControllerTest, SetForwardFacesTheWayAskedAndLeavesAnUnchangedFacingUnmarked) {
  eng::Node* parent = world.CreateNode("Parent", level);
  parent->SetRotation(glm::angleAxis(glm::radians(70.0f), glm::normalize(glm::vec3(0.2f, 1, 0.1f))));
  eng::Node* child = world.CreateNode("Child", parent);
  eng::Node* root = world.CreateNode("Root");
  eng::Node* reference = world.CreateNode("Reference");
  const glm::vec3 facings[] = {{0, 0, 1}, {0, 0, -1}, {3, 0, 4}, {-1, 0, 0.001f}, {1, 2, -1}, {0, 1, 0}, {0, -5, 0}};
  for (eng::Node* node : {root, child}) {
    for (const glm::vec3& facing : facings) {
      SCOPED_TRACE(node->Name() + " facing " + std::to_string(facing.x) + "," + std::to_string(facing.y) + "," +
                   std::to_string(facing.z));
      glm::vec3 want = glm::normalize(facing);
      glm::vec3 up = std::abs(want.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
      reference->LookAt(reference->Position() + want, up);
      MoveControllerBase::SetForward(*node, facing * 2.5f);
      EXPECT_LT(glm::length(node->Forward() - want), 1e-5f);
      EXPECT_LT(glm::length(node->Up() - reference->Up()), 1e-5f);
      uint64_t version = node->WorldVersion();
      MoveControllerBase::SetForward(*node, facing);
      EXPECT_EQ(node->WorldVersion(), version);
    }
  }
  // A zero direction leaves the node as it is.
  uint64_t version = root->WorldVersion();
  MoveControllerBase::SetForward(*root, glm::vec3(0.0f));
  EXPECT_EQ(root->WorldVersion(), version);
}

}  // namespace
}  // namespace game::testing
