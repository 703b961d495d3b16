// Mines: the countdown once, the blast on whoever is inside at that moment, the ticking only
// for countdowns above the minimum, broken props, and a blast that goes on when a victim's
// death takes it out of the zone.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/hazards/BreakableObject.h"
#include "game/hazards/Mine.h"
#include "game/hazards/ObstacleTriggerActivator.h"
#include "tests/game/hazards/ObstacleZonesTestWorld.h"

namespace game::testing {
namespace {

class MineTest : public ObstacleZonesTest {
 protected:
  // Fixes the looks, sounds and damage, so that a test chooses only the place and the countdown.
  // The blast list has a single entry, which leaves no doubt about which sound to expect, and the
  // damage is meant to kill in one blow, as the tests read IsAlive right after the blast.
  Mine* MakeMine(glm::vec3 at, float delay) {
    Mine* mine = Zone<Mine>("Mine", at);
    armed = world.CreateNode("Armed", &mine->GetNode());
    idle = world.CreateNode("Idle", &mine->GetNode());
    mine->SetLooks(armed, idle);
    mine->SetExplosionDelay(delay);
    mine->SetSounds("mine_timer", {"mine_blast"});
    DamageInfo blast;
    blast.Damage = 100.0f;
    blast.ForceMultiplier = 0.05f;
    mine->SetDamageInfo(blast);
    return mine;
  }
  // The looks of the mine made last: each MakeMine call overwrites both pointers, so a test with
  // several mines can't reach the earlier ones through them.
  eng::Node* armed = nullptr;
  eng::Node* idle = nullptr;
};

TEST_F(MineTest, APlateArmsAMineThatCountsDownAndKillsWhoIsInside) {
  MakeCrowd({0, 0.5f, -50});
  auto* stepper = MakeCharacter("Stepper", {10, 0, 0}, CharacterTeam::Player);
  auto* stayer = MakeCharacter("Stayer", {-10, 0, 0}, CharacterTeam::Player);
  auto* leaver = MakeCharacter("Leaver", {-20, 0, 0}, CharacterTeam::Player);
  InitializeLevel({stepper, stayer, leaver});
  Mine* mine = MakeMine({0, 1, 10}, 1.0f);
  // With this off, walking in only puts a character on the mine's list; the countdown has to come
  // through the plate. The other tests leave the setting alone, and there stepping in starts it.
  mine->SetIsExplosionOnTriggered(false);  // only the plate sets it off
  auto* plate = Zone<ObstacleTriggerActivator>("Plate", {0, 1, 0});
  plate->SetObstacle(mine);
  Steps(2);
  EXPECT_FALSE(armed->ActiveSelf());
  EXPECT_TRUE(idle->ActiveSelf());
  Put(stayer, {0.4f, 0, 10});
  Put(leaver, {-0.4f, 0, 10});
  Steps(2);
  EXPECT_FALSE(mine->IsCountingDown()) << "this mine waits for its plate";
  EXPECT_EQ(mine->TriggeredCharacters().size(), 2u);

  // Cleared so that the exact comparison below covers only what is heard from the plate press on.
  sounds.clear();
  Put(stepper, {0, 0, 0});
  Steps(2);
  EXPECT_TRUE(mine->IsCountingDown());
  EXPECT_TRUE(armed->ActiveSelf());
  EXPECT_FALSE(idle->ActiveSelf());
  EXPECT_EQ(sounds, (std::vector<std::string>{"mine_timer"}));
  // Leaves after the countdown has begun, which shows that victims are picked at the blast and not
  // at the moment of arming.
  Put(leaver, {-20, 0, 0});
  Steps(2);
  EXPECT_EQ(mine->TriggeredCharacters().size(), 1u);

  // Four steps of the 1.0 s countdown have already run since the plate was stepped on, so waiting
  // the full second ends just past the blast.
  Wait(1.0f);
  EXPECT_TRUE(mine->HasExploded());
  EXPECT_FALSE(stayer->IsAlive());
  EXPECT_TRUE(leaver->IsAlive()) << "left before the blast";
  EXPECT_TRUE(stepper->IsAlive()) << "on the plate, out of reach";
  // The blast, then the killed member's sound.
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds[sounds.size() - 2], "mine_blast");
  EXPECT_EQ(sounds.back(), "death");
  Steps(2);
  EXPECT_FALSE(mine->GetNode().ActiveSelf()) << "gone a frame after the blast";
}

TEST_F(MineTest, AStartedCountdownBlowsUpEvenWhenEverybodyHasLeft) {
  MakeCrowd({0, 0.5f, -50});
  // On no team, yet it sets the mine off: the trigger is not reserved for crowd members.
  auto* a = MakeCharacter("A", {10, 0, 0}, CharacterTeam::None);
  InitializeLevel({a});
  Mine* mine = MakeMine({0, 1, 0}, 0.5f);
  Steps(2);
  Put(a, {0, 0, 0});
  Steps(2);
  ASSERT_TRUE(mine->IsCountingDown());
  Put(a, {10, 0, 0});
  Wait(0.6f);
  EXPECT_TRUE(mine->HasExploded());
  EXPECT_TRUE(a->IsAlive());
  // Coming back changes nothing: a mine counts down once.
  Steps(2);
  Put(a, {0, 0, 0});
  Steps(10);
  EXPECT_TRUE(a->IsAlive());
}

TEST_F(MineTest, TheCountdownTicksOnlyAboveTheMinimumDelay) {
  struct Row {
    float delay;
    bool ticks;
  };
  // The limit itself does not tick: 0.2 is silent and 0.21 is heard. The zero delay comes last
  // because its mine can go off before A is moved out, and all rows share that one character.
  const Row rows[] = {{0.2f, false}, {0.21f, true}, {0.0f, false}};
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {50, 0, 0}, CharacterTeam::None);
  InitializeLevel({a});
  float x = 0.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.delay);
    // Each row gets a fresh mine, at x = 10, 20 and 30, while A waits between rows at x = 50, away
    // from all of them.
    MakeMine({x += 10.0f, 1, 0}, row.delay);
    Steps(2);
    sounds.clear();
    Put(a, {x, 0, 0});
    Steps(2);
    // Looks at the first sound, as a blast or a death may follow it within the same steps. The
    // empty check must come first, since front() on an empty vector is undefined.
    EXPECT_EQ(!sounds.empty() && sounds.front() == "mine_timer", row.ticks);
    Put(a, {50, 0, 0});
    // Outlasts the longest delay in the table, 0.21 s, so a mine's late blast is not heard in the
    // next row.
    Wait(0.5f);
  }
}

TEST_F(MineTest, TheBlastBreaksPropsThatCameIntoItsZone) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, 0}, CharacterTeam::None);
  InitializeLevel({a});
  Mine* mine = MakeMine({0, 1, 0}, 0.3f);
  auto MakeCrate = [&](const char* name, glm::vec3 at) {
    eng::Node* crate = world.CreateNode(name, level);
    crate->SetPosition(at);
    // Kinematic, so gravity does not move the crate and it stays where the test put it.
    crate->AddComponent<eng::RigidBody>()->SetKinematic(true);
    crate->AddComponent<eng::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* prop = crate->AddComponent<BreakableObject>();
    eng::Node* whole = world.CreateNode("Whole", crate);
    eng::Node* pieces = world.CreateNode("Pieces", crate);
    // Hidden from the start, so that finding the pieces active at the end proves the break swapped
    // the looks.
    pieces->SetActive(false);
    prop->SetLooks(whole, pieces);
    return prop;
  };
  // With its 0.5 m box the near crate spans x from 0.35 to 0.85, close to the mine's centre; the
  // far one begins at 4.75 and shows that the blast has a limit.
  BreakableObject* near = MakeCrate("Near", {0.6f, 0.5f, 0});
  BreakableObject* far = MakeCrate("Far", {5, 0.5f, 0});
  Steps(2);
  Put(a, {0, 0, 0});
  Wait(0.5f);
  ASSERT_TRUE(mine->HasExploded());
  EXPECT_TRUE(near->IsBroken());
  EXPECT_FALSE(far->IsBroken());
  EXPECT_TRUE(near->GetNode().FindChild("Pieces")->ActiveSelf());
  EXPECT_FALSE(near->GetNode().FindChild("Whole")->ActiveSelf());
}

TEST_F(MineTest, TheBlastHurtsEveryoneInsideWhenAVictimsDeathTakesItOut) {
  MakeCrowd({0, 0.5f, -50});
  auto* first = MakeCharacter("First", {10, 0, 0}, CharacterTeam::None);
  auto* second = MakeCharacter("Second", {20, 0, 0}, CharacterTeam::None);
  auto* third = MakeCharacter("Third", {30, 0, 0}, CharacterTeam::None);
  InitializeLevel({first, second, third});
  Mine* mine = MakeMine({0, 1, 0}, 0.3f);
  Steps(2);
  Put(first, {0.5f, 0, 0});
  Put(second, {-0.5f, 0, 0});
  Put(third, {0, 0, 0.5f});
  Steps(2);
  // All three must be on the list before the blast, or the survivors' checks below would say
  // nothing about a list that shrinks during it.
  ASSERT_EQ(mine->TriggeredCharacters().size(), 3u);
  // The first victim leaves the zone's list as it dies, in the middle of the blast.
  eng::Subscription leaves = first->OnCharacterKilled.Add([&](CharacterBase& dead) { mine->ExitTrigger(dead); });
  // The handler calls ExitTrigger while the mine is still dealing its damage. A blast that walked
  // the live list could skip the next victim or use an invalid iterator, so the deaths of the
  // other two show that it copes with the removal.
  Wait(0.4f);
  ASSERT_TRUE(mine->HasExploded());
  EXPECT_FALSE(first->IsAlive());
  EXPECT_FALSE(second->IsAlive());
  EXPECT_FALSE(third->IsAlive());
}

}  // namespace
}  // namespace game::testing
