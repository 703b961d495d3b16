// Lethal zones: a blinking zone kills only while on, whatever the team; a plate arms a zone
// for its active time; a switch turns a zone off (a blinking one comes back with its next
// blink); the force variants throw the victim.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "game/hazards/DamageTrigger.h"
#include "game/hazards/DeactivateObstacle.h"
#include "game/hazards/ObstacleTriggerActivator.h"
#include "tests/game/hazards/ObstacleZonesTestWorld.h"

namespace game::testing {
namespace {

// Places box zones in a crowd level, moves characters in and out of them by setting positions, and
// checks collider, beam and life after a few frames. A test makes its characters first, then sets
// up the level, then lets two frames run so that zones and plates take their starting state before
// anything is checked. Laser builds the zone and leaves its visible part in `beam`, which the next
// call overwrites.
class DamageZonesTest : public ObstacleZonesTest {
 protected:
  // A `blink` of 0 gives a steady zone, a positive one the seconds between switches. The beam is a
  // child of the zone and its switchable object, so its active flag shows the zone's state.
  DamageTrigger* Laser(glm::vec3 at, float blink) {
    DamageTrigger* laser = Zone<DamageTrigger>("Laser", at);
    beam = world.CreateNode("Beam", &laser->GetNode());
    laser->SetSwitchableObject(beam);
    laser->SetSwitchingDelay(blink);
    return laser;
  }
  eng::Node* beam = nullptr;
};

TEST_F(DamageZonesTest, ABlinkingZoneKillsOnlyWhileOnAndSparesNoTeam) {
  MakeCrowd({0, 0.5f, -50});
  auto* member = MakeCharacter("Member", {10, 0, 0}, CharacterTeam::Player);
  auto* guard = MakeCharacter("Guard", {-10, 0, 0}, CharacterTeam::Enemy);
  InitializeLevel({member, guard});
  // The box is 2 units wide and centred at height 1, so it spans -1 to 1 in x and z and stands on
  // the floor. Positions 0.3 either side of the centre are well inside.
  DamageTrigger* laser = Laser({0, 1, 0}, 0.5f);
  Steps(2);
  // The first frame switches a blinking zone on.
  ASSERT_TRUE(laser->IsActive());
  EXPECT_TRUE(laser->TriggerCollider()->Enabled());
  EXPECT_TRUE(beam->ActiveSelf());

  Wait(0.5f);
  ASSERT_FALSE(laser->IsActive());
  EXPECT_FALSE(laser->TriggerCollider()->Enabled());
  EXPECT_FALSE(beam->ActiveSelf());
  Put(member, {0, 0, 0.3f});
  Put(guard, {0, 0, -0.3f});
  // Five frames of 0.02 s are 0.1 s, well short of the 0.5 s off phase, so both stand inside a
  // zone that is still off.
  Steps(5);
  EXPECT_TRUE(member->IsAlive()) << "walked in while the zone was off";
  EXPECT_TRUE(guard->IsAlive());

  // Standing inside when it comes back on kills both, crowd member and guard alike.
  ASSERT_TRUE(world.StepUntil([&] { return laser->IsActive(); }, 40, Step));
  Steps(2);
  EXPECT_FALSE(member->IsAlive());
  EXPECT_FALSE(guard->IsAlive());
}

TEST_F(DamageZonesTest, ASteadyZoneKeepsThePlacedColliderUntilArmedOrDisarmed) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, 0}, CharacterTeam::None);
  InitializeLevel({a});
  DamageTrigger* blades = Laser({0, 1, 0}, 0.0f);
  Steps(2);
  EXPECT_TRUE(blades->TriggerCollider()->Enabled());
  // Three seconds would hold several switches at the delays the blinking tests use.
  Wait(3.0f);
  EXPECT_TRUE(blades->TriggerCollider()->Enabled()) << "a steady zone never switches itself";
  Put(a, {0, 0, 0});
  Steps(2);
  EXPECT_FALSE(a->IsAlive());
}

TEST_F(DamageZonesTest, APlateArmsItsZoneForItsActiveTime) {
  MakeCrowd({0, 0.5f, -50});
  auto* stepper = MakeCharacter("Stepper", {10, 0, 0}, CharacterTeam::Player);
  auto* victim = MakeCharacter("Victim", {-10, 0, 0}, CharacterTeam::Player);
  auto* late = MakeCharacter("Late", {-20, 0, 0}, CharacterTeam::Player);
  InitializeLevel({stepper, victim, late});
  // The zone is 10 units from the plate and each box reaches 1 unit from its centre, so a
  // character on one never touches the other.
  DamageTrigger* laser = Laser({0, 1, 10}, 0.0f);
  auto* plate = Zone<ObstacleTriggerActivator>("Plate", {0, 1, 0});
  eng::Node* pressed = world.CreateNode("Pressed", &plate->GetNode());
  // Starts hidden, so finding it active later proves that the plate's switcher showed it.
  pressed->SetActive(false);
  plate->Switcher().enabledObjects.emplace_back(pressed);
  plate->SetObstacle(laser);
  plate->SetActiveTime(1.0f);
  Steps(2);
  // The plate disarms its zone at its first frame: walking through is safe.
  EXPECT_FALSE(laser->TriggerCollider()->Enabled());
  Put(victim, {0, 0, 10});
  Steps(2);
  EXPECT_TRUE(victim->IsAlive());
  // The victim goes out again before the plate is pressed, so its death below comes from entering
  // the armed zone.
  Put(victim, {-10, 0, 0});
  Steps(2);

  Put(stepper, {0, 0, 0});
  Steps(2);
  EXPECT_TRUE(plate->IsEndPending());
  EXPECT_TRUE(laser->TriggerCollider()->Enabled());
  EXPECT_TRUE(pressed->ActiveSelf());
  Put(victim, {0, 0, 10});
  Steps(2);
  EXPECT_FALSE(victim->IsAlive());

  // With the two frames stepped since the press, this passes the 1 s active time.
  Wait(1.0f);
  EXPECT_FALSE(plate->IsEndPending());
  EXPECT_FALSE(laser->TriggerCollider()->Enabled());
  EXPECT_FALSE(pressed->ActiveSelf());
  Put(late, {0, 0, 10.5f});
  Steps(2);
  EXPECT_TRUE(late->IsAlive()) << "the zone was disarmed after the active time";
}

struct SwitchRow {
  const char* name;
  float blink;
  // Whether the collider is enabled again 0.9 s after the switch was pressed.
  bool onAfterAPeriod;
};

TEST_F(DamageZonesTest, ASwitchTurnsItsZoneOffAndKillsTheWires) {
  const SwitchRow rows[] = {
      {"steady zone stays off", 0.0f, false},
      {"blinking zone comes back with its next blink", 0.8f, true},
  };
  // Both materials are default-made, so the checks tell them apart by identity, not by look.
  auto live = std::make_shared<eng::MaterialAsset>();
  auto dead = std::make_shared<eng::MaterialAsset>();
  float x = 0.0f;
  MakeCrowd({0, 0.5f, -50});
  auto* member = MakeCharacter("Member", {50, 0, 0}, CharacterTeam::Player);
  InitializeLevel({member});
  for (const SwitchRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own lane, at x = 10 and then 20, so the zone and switch of an earlier row
    // stay out of reach.
    x += 10.0f;
    DamageTrigger* laser = Laser({x, 1, 10}, row.blink);
    auto* button = Zone<DeactivateObstacle>("Switch", {x, 1, 0});
    auto* wire = world.CreateNode("Wire", &button->GetNode())->AddComponent<eng::MeshRenderer>();
    button->SetWires({eng::Ref<eng::MeshRenderer>(wire)}, live.get(), dead.get());
    button->SetObstacle(laser);
    Steps(2);
    EXPECT_EQ(wire->SharedMaterial(), live->Get());
    ASSERT_TRUE(laser->TriggerCollider()->Enabled());

    Put(member, {x, 0, 0});
    Steps(2);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(wire->SharedMaterial(), dead->Get());
    EXPECT_FALSE(laser->TriggerCollider()->Enabled());
    EXPECT_FALSE(beam->ActiveSelf());
    // For the 0.8 s row about 0.98 s have now passed since the zone was placed: one blink has
    // fallen due, the second would come near 1.6 s. A wait beyond that could find the zone off
    // again.
    Wait(0.9f);
    EXPECT_EQ(laser->TriggerCollider()->Enabled(), row.onAfterAPeriod);
    Put(member, {50, 0, 0});
    Steps(2);
  }
}

TEST_F(DamageZonesTest, ARestorePutsZonesAndPlatesBackAsTheyWereAtTheCheckpoint) {
  MakeCrowd({0, 0.5f, -50});
  auto* stepper = MakeCharacter("Stepper", {10, 0, 0}, CharacterTeam::Player);
  MakeLevelBase();
  DamageTrigger* blinking = Laser({0, 1, 20}, 1.0f);
  // The next Laser call points `beam` at the other zone's beam, so this one is kept here.
  eng::Node* blinkingBeam = beam;
  DamageTrigger* armed = Laser({0, 1, 10}, 0.0f);
  auto* plate = Zone<ObstacleTriggerActivator>("Plate", {0, 1, 0});
  plate->SetObstacle(armed);
  plate->SetActiveTime(2.0f);
  InitializeLevelBase();
  Steps(2);
  ASSERT_TRUE(blinking->IsActive());
  ASSERT_FALSE(armed->TriggerCollider()->Enabled());
  levelBase->SaveCheckpointData();  // blinking zone on, plate up, its zone disarmed

  Put(stepper, {0, 0, 0});
  // Long enough for the 1 s blink to switch off once, short enough for the plate's 2 s to be still
  // running. All three states now differ from the saved ones.
  Wait(1.1f);
  ASSERT_TRUE(plate->IsEndPending());
  ASSERT_TRUE(armed->TriggerCollider()->Enabled());
  ASSERT_FALSE(blinking->IsActive());

  // No frame is stepped before the checks that follow, so the restore itself must put back flags,
  // colliders and beam at once.
  levelBase->ApplyCheckpointData();
  EXPECT_TRUE(blinking->IsActive());
  EXPECT_TRUE(blinking->TriggerCollider()->Enabled());
  EXPECT_TRUE(blinkingBeam->ActiveSelf());
  EXPECT_TRUE(blinking->IsSwitchPending()) << "it blinks on from the restored state";
  EXPECT_FALSE(plate->IsEndPending());
  EXPECT_FALSE(plate->IsActive());
  EXPECT_FALSE(armed->TriggerCollider()->Enabled());
  // Just over one 1 s period, which shows that the pending switch really fires after the restore.
  Wait(1.05f);
  EXPECT_FALSE(blinking->IsActive());
}

}  // namespace
}  // namespace game::testing
