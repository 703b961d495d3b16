// A character's team and state, its death through health (once, whatever kind of lethal
// damage), the finish, and a guard's slow motion at death.
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/AutoDamageController.h"
#include "game/characters/WeaponController.h"
#include "game/core/EffectComponents.h"
#include "game/core/TimeManager.h"
#include "game/services/HapticSettings.h"
#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {
namespace {

// One team report reduced to its two teams, without the character. The defaulted equality compares
// both, so a whole vector of reports can be checked for content, order and repeats in one
// EXPECT_EQ.
struct TeamChange {
  CharacterTeam from, to;
  bool operator==(const TeamChange&) const = default;
};

// Both handlers are added before Initialize, because Initialize itself writes the team and then
// the state. The figure is built for Player, yet the first report runs from None to Player: until
// Initialize the built team is just a start value and not the current one.
TEST_F(CharacterTest, InitializeSetsTheStartTeamThenIdleAndEveryTeamWriteIsReported) {
  Figure f = Make("Runner", {0, 0, 0}, CharacterTeam::Player);
  std::vector<TeamChange> changes;
  std::vector<CharacterState> states;
  eng::Subscription teamHeard = f.character->OnCharacterTeamChanged.Add([&](CharacterTeam from, CharacterTeam to, CharacterBase& who) {
    EXPECT_EQ(&who, f.character);
    changes.push_back({from, to});
  });
  eng::Subscription stateHeard = f.character->OnCharacterStateChanged.Add([&](CharacterState s) { states.push_back(s); });

  f.character->Initialize();
  EXPECT_EQ(f.character->GetCharacterTeam(), CharacterTeam::Player);
  EXPECT_EQ(f.character->CurrentCharacterState(), CharacterState::Idle);
  EXPECT_TRUE(f.character->IsAlive());
  EXPECT_FLOAT_EQ(f.health->CurrentHealth(), f.health->StartHealth());

  // The same team again is still reported (the level refiles on every write); the same
  // state again is not.
  f.character->SetCharacterTeam(CharacterTeam::Player);
  f.character->SetCharacterTeam(CharacterTeam::None);
  f.character->SetCurrentCharacterState(CharacterState::Idle);
  f.character->Attack();
  f.character->Attack();
  EXPECT_EQ(changes, (std::vector<TeamChange>{{CharacterTeam::None, CharacterTeam::Player},
                                              {CharacterTeam::Player, CharacterTeam::Player},
                                              {CharacterTeam::Player, CharacterTeam::None}}));
  // Idle comes from Initialize and Attack from the first Attack call. The explicit write of Idle
  // and the second Attack leave the state as it was and add no entry.
  EXPECT_EQ(states, (std::vector<CharacterState>{CharacterState::Idle, CharacterState::Attack}));
}

// Every way of dealing lethal damage ends in one death.
struct LethalCase {
  // Serves as the figure's name and as the trace label, so a failure inside the loop tells which
  // case it belongs to.
  const char* name;
  // Runs against the health of a figure that is already initialized and unhurt. Where the call
  // reports acceptance, the lambda checks that itself.
  std::function<void(HealthComponent&)> deal;
};

TEST_F(CharacterTest, EveryKindOfLethalDamageKillsOnceAndReleasesTheBody) {
  const LethalCase cases[] = {
      {"ForceKill", [](HealthComponent& h) { h.ForceKill(); }},
      {"Kill", [](HealthComponent& h) { h.Kill(DamageInfo{1.0f, 2.0f, {1, 0, 0}}); }},
      {"exact damage", [](HealthComponent& h) { EXPECT_TRUE(h.TryDamage(DamageInfo{10.0f})); }},
      {"overkill", [](HealthComponent& h) { EXPECT_TRUE(h.TryDamage(DamageInfo{25.0f})); }},
      {"two hits", [](HealthComponent& h) {
         // The second hit must be accepted too, so the first may not kill. Together with the case
         // of 10 this bounds the start health: above 6, and no more than 10.
         EXPECT_TRUE(h.TryDamage(DamageInfo{6.0f}));
         EXPECT_TRUE(h.TryDamage(DamageInfo{6.0f}));
       }},
  };
  float x = 0.0f;
  for (const LethalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The figures stand at x = 3, 6, 9, 12 and 15, since the bodies of earlier cases stay in the
    // same world until the test ends.
    Figure f = Make(c.name, {x += 3.0f, 0, 0}, CharacterTeam::Player);
    f.character->Initialize();
    int killed = 0;
    std::vector<CharacterState> states;
    eng::Subscription killHeard = f.character->OnCharacterKilled.Add([&](CharacterBase& who) {
      EXPECT_EQ(&who, f.character);
      // The bones are already physical when the crowd and attackers hear of it.
      EXPECT_FALSE(f.hips->GetComponent<eng::RigidBody>()->IsKinematic());
      ++killed;
    });
    // Added after Initialize, so the Idle it sets is not recorded and the list should hold nothing
    // but Killed.
    eng::Subscription stateHeard = f.character->OnCharacterStateChanged.Add([&](CharacterState s) { states.push_back(s); });
    // The fixture's list is shared by all the cases. Without clearing it, the check for a single
    // kill impact would also see those of the earlier deaths.
    impacts.clear();

    c.deal(*f.health);
    // Health refuses anything more, and so no second death.
    EXPECT_FALSE(f.health->TryDamage(DamageInfo{1.0f}));
    f.health->ForceKill();
    f.health->SetCurrentHealth(-5.0f);

    EXPECT_EQ(killed, 1);
    EXPECT_EQ(states, std::vector<CharacterState>{CharacterState::Killed});
    EXPECT_FALSE(f.character->IsAlive());
    // Checked as at most zero rather than exactly zero, so the check holds whether or not overkill
    // or the write of -5 leaves the value negative.
    EXPECT_LE(f.health->CurrentHealth(), 0.0f);
    EXPECT_EQ(impacts, std::vector<ImpactFeedback>{HapticSettings::Instance().KillCharacter()});
    // Death swaps the roles of the two sets of bodies: the main capsule stops being simulated,
    // colliding and being driven, while each bone goes from kinematic to dynamic.
    EXPECT_TRUE(f.mainBody->IsKinematic());
    EXPECT_FALSE(f.mainCollider->Enabled());
    EXPECT_FALSE(f.mover->Enabled());
    for (eng::Node* bone : f.bones) EXPECT_FALSE(bone->GetComponent<eng::RigidBody>()->IsKinematic()) << bone->Name();
  }
}

// The reports trace the whole life: 4.0 when Initialize fills the health, 2.5 after the hit of
// 1.5, 2.5 again for the repeated write, and 0.0 from Kill. The start health has to be set, and
// the handler added, before Initialize for the first of them to appear.
TEST_F(CharacterTest, HealthReportsEveryWriteAndKeepsTheLastDamage) {
  Figure f = Make("Guard", {0, 0, 0}, CharacterTeam::Enemy);
  f.health->SetStartHealth(4.0f);
  std::vector<float> reported;
  eng::Subscription heard = f.health->OnHealthChanged.Add([&](float h) { reported.push_back(h); });
  f.character->Initialize();
  DamageInfo hit{1.5f, 3.0f, {0, 0, 1}};
  hit.DamagePoint = {1, 2, 3};
  EXPECT_TRUE(f.health->TryDamage(hit));
  f.health->SetCurrentHealth(2.5f);  // unchanged value, still reported
  f.health->Kill(DamageInfo{0.1f, 4.0f, {1, 0, 0}});
  EXPECT_EQ(reported, (std::vector<float>{4.0f, 2.5f, 2.5f, 0.0f}));
  // Kill was given a damage of 0.1, but the record holds the 2.5 that was left. The force
  // multiplier and direction are kept as they were passed in.
  DamageInfo last = f.health->LastDamageInfo();
  EXPECT_FLOAT_EQ(last.Damage, 2.5f);  // Kill deals what was left
  EXPECT_FLOAT_EQ(last.ForceMultiplier, 4.0f);
  EXPECT_EQ(last.ForceDirection, glm::vec3(1, 0, 0));
}

TEST_F(CharacterTest, LethalDamageThrowsTheBoneItNamesButRefusedDamagePushesNothing) {
  Figure f = Make("Thrown", {0, 0, 0}, CharacterTeam::Player);
  f.character->Initialize();
  Steps(2);
  auto* root = f.hips->GetComponent<eng::RigidBody>();
  DamageInfo shot{10.0f, 0.5f, {1, 0, 0}};
  // Names the body that the impulse goes to. Here it is the hips, which are still kinematic at
  // this point.
  shot.DamagedRigidbody = root;
  EXPECT_TRUE(f.health->TryDamage(shot));
  Steps(1);
  // Death made the bone physical before the impulse of 10 x 0.5 landed.
  EXPECT_GT(root->Velocity().x, 1.0f);

  Figure g = Make("AlreadyDown", {5, 0, 0}, CharacterTeam::Player);
  g.character->Initialize();
  g.health->ForceKill();
  // At 0.02 s a step this is 0.6 s of falling, so the second body is already moving on its own
  // when the refused hit comes.
  Steps(30);
  auto* other = g.hips->GetComponent<eng::RigidBody>();
  // Taken just before the hit, so that the check below looks at the change over one step and not
  // at the speed of the fall. The margin of 0.5 leaves room for the ragdoll's own motion.
  glm::vec3 before = other->Velocity();
  shot.DamagedRigidbody = other;
  EXPECT_FALSE(g.health->TryDamage(shot));
  Steps(1);
  EXPECT_LT(other->Velocity().x - before.x, 0.5f);
}

TEST_F(CharacterTest, BloodLiesOnTheGroundUnderTheBodyFacingTheHitFlattened) {
  Figure f = Make("Bleeder", {2, 0, 3}, CharacterTeam::Player);
  f.character->Initialize();
  Steps(2);
  // The direction is about (0, 0.71, -0.71). Dropping its height and normalizing again gives (0,
  // 0, -1), the forward expected below. The multiplier of 0 keeps a push out of this test.
  f.health->Kill(DamageInfo{1.0f, 0.0f, glm::normalize(glm::vec3(0, 1, -1))});
  std::vector<eng::Node*> blood = Blood();
  ASSERT_EQ(blood.size(), 1u);
  EXPECT_NEAR(blood[0]->Position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(blood[0]->Position().z, 3.0f, 1e-3f);
  EXPECT_NEAR(blood[0]->Position().y, 0.1f, 1e-3f);  // just above the ground's top face
  EXPECT_NEAR(blood[0]->Forward().x, 0.0f, 1e-5f);
  EXPECT_NEAR(blood[0]->Forward().y, 0.0f, 1e-5f);
  EXPECT_NEAR(blood[0]->Forward().z, -1.0f, 1e-5f);

  // A kill without force faces the blood the way the character faced.
  Figure g = Make("Quiet", {6, 0, 0}, CharacterTeam::Player);
  // A yaw of 90 degrees turns the facing from +z to +x, so forward should come out as (1, 0, 0).
  g.node->SetEulerAngles({0, 90, 0});
  g.character->Initialize();
  g.health->ForceKill();
  blood = Blood();
  ASSERT_EQ(blood.size(), 2u);
  // Chosen by place and not by index, because Blood() lists nodes in the order it walks the scene.
  // 4 is halfway between the figures at x 2 and x 6.
  eng::Node* second = blood[0]->Position().x > 4.0f ? blood[0] : blood[1];  // the one at x 6
  EXPECT_NEAR(second->Forward().x, 1.0f, 1e-4f);
  EXPECT_NEAR(second->Forward().z, 0.0f, 1e-4f);
}

TEST_F(CharacterTest, TheCharactersOwnBloodSpawnerPlaysInTheKillColourOnTheGround) {
  eng::Node* source = world.CreateNode("BloodSource");
  auto* particles = source->AddComponent<eng::ParticleSystem>();
  // The source is just a pattern to play from. While inactive it cannot be taken for a played
  // effect.
  source->SetActive(false);
  Figure f = Make("Bleeder", {2, 0, 3}, CharacterTeam::Player);
  EffectSpawner* spawner = f.character->KillEffect();  // the figure's own
  ASSERT_TRUE(spawner);
  // Has to be in place before the kill, as the spawner is used at the moment of death.
  spawner->info.SceneSourceEffect = particles;
  f.character->Initialize();
  Steps(2);

  // Flattened, this direction becomes (1, 0, 0), which is the forward checked at the end.
  f.health->Kill(DamageInfo{1.0f, 0.0f, glm::normalize(glm::vec3(1, -1, 0))});
  std::vector<eng::ParticleSystem*> systems;
  for (size_t i = 0; i < world.RootCount(); ++i) world.Root(i)->GetComponentsInChildren(systems, true);
  eng::ParticleSystem* blood = nullptr;
  // Skips the source and whatever is inactive, which leaves the effect that was played. If nothing
  // was played, the pointer stays null and the assertion below stops the test.
  for (eng::ParticleSystem* s : systems)
    if (s != particles && s->GetNode().ActiveInHierarchy()) blood = s;
  ASSERT_TRUE(blood);
  glm::vec4 want = f.character->KillEffectColor().ToVec4();
  EXPECT_EQ(blood->Settings().startColor, want);
  EXPECT_NEAR(blood->GetNode().Position().y, 0.1f, 1e-3f);
  EXPECT_NEAR(blood->GetNode().Position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(blood->GetNode().Forward().x, 1.0f, 1e-4f);
}

TEST_F(CharacterTest, WithBloodOffDeathSpawnsNothingButTheBodyStillFalls) {
  SetBlood(false);
  Figure f = Make("Clean", {0, 0, 0}, CharacterTeam::Player);
  f.character->Initialize();
  Steps(2);
  // Measured before the kill, while the bones are still kinematic. The 60 steps then give the body
  // 1.2 s to drop by more than 0.2.
  float hipsBefore = f.hips->Position().y;
  f.health->ForceKill();
  Steps(60);
  EXPECT_TRUE(Blood().empty());
  EXPECT_EQ(f.character->CurrentCharacterState(), CharacterState::Killed);
  EXPECT_LT(f.hips->Position().y, hipsBefore - 0.2f);
}

TEST_F(CharacterTest, FinishingDisposesAndHidesOnceAndADeadCharacterCannotFinish) {
  Figure f = Make("Finisher", {0, 0, 0}, CharacterTeam::Player);
  f.character->Initialize();
  int finished = 0;
  eng::Subscription heard = f.character->OnCharacterFinished.Add([&](CharacterBase&) { ++finished; });
  f.character->FinishCharacter();
  f.character->FinishCharacter();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(f.node->ActiveSelf());
  EXPECT_FALSE(f.mover->Enabled());
  EXPECT_EQ(impacts, std::vector<ImpactFeedback>{HapticSettings::Instance().FinishCharacter()});
  // It keeps its last state.
  EXPECT_EQ(f.character->CurrentCharacterState(), CharacterState::Idle);

  Figure g = Make("Fallen", {3, 0, 0}, CharacterTeam::Player);
  g.character->Initialize();
  g.health->ForceKill();
  // Adds to the same counter as the first figure, so a count that stays at 1 shows that the dead
  // one reported no finish.
  eng::Subscription gHeard = g.character->OnCharacterFinished.Add([&](CharacterBase&) { ++finished; });
  g.character->FinishCharacter();
  EXPECT_EQ(finished, 1);
  // A refused finish must not hide the node either: the fallen body stays in the scene.
  EXPECT_TRUE(g.node->ActiveSelf());
}

TEST_F(CharacterTest, MissingLinksAreNamedAndInitializeGoesOn) {
  eng::Node* node = world.CreateNode("Bare", level);
  auto* character = node->AddComponent<CustomCharacter>();
  eng::LogCapture log;
  character->Initialize();
  EXPECT_EQ(character->CurrentCharacterState(), CharacterState::Idle);
  // Without a health component the character counts as not alive, even though its state did reach
  // Idle.
  EXPECT_FALSE(character->IsAlive());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Character 'Level/Bare': _healthComponent is not set in its template"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "_moveController is not set"));
}

TEST_F(CharacterTest, ACharacterDestroyedBeforeItsHealthNoLongerHearsIt) {
  Figure f = Make("Brief", {0, 0, 0}, CharacterTeam::Player);
  f.character->Initialize();
  int killed = 0;
  eng::Subscription heard = f.character->OnCharacterKilled.Add([&](CharacterBase&) { ++killed; });
  // Destroys the character component and not its node, so the health beside it lives on and can
  // still be killed below.
  world.Destroy(f.character);
  Steps(1);
  f.health->ForceKill();  // would call into the destroyed character
  EXPECT_EQ(killed, 0);
  // The character listens to its health, and that listener must leave with it. An entry left
  // behind would be called on the next health change.
  EXPECT_TRUE(f.health->OnHealthChanged.Empty());
}

TEST_F(CharacterTest, AGuardsDeathSlowsTimeForRealSecondsAndPlaysOneKillSound) {
  Figure f = Make<EnemyCharacter>("Guard", {0, 0, 0}, CharacterTeam::Enemy);
  auto* guard = static_cast<EnemyCharacter*>(f.character);
  // Time goes to a scale of 0.2 over 0.1 s, and the slow motion lasts 1.0 s before the way back
  // begins.
  guard->SetKillTimeScale(TimeChangeInfo{0.2f, 0.1f}, 1.0f);
  guard->SetKillSounds({"guard_down_1", "guard_down_2"});
  guard->Initialize();
  TimeManager::Instance().DummyCall();

  f.health->ForceKill();
  EXPECT_EQ(sounds.size(), 1u);
  EXPECT_TRUE(sounds[0] == "guard_down_1" || sounds[0] == "guard_down_2");
  // The hold is counted in real time. If it ran on game time, the 50 steps up to the way back
  // would amount to little more than 0.2 s, and the final check would still find time slowed.
  world.Step(10, 0.02f);  // 0.2 real seconds: the switch of 0.1 s is over
  EXPECT_NEAR(world.GetClock().timeScale, 0.2f, 1e-4f);
  world.Step(40, 0.02f);  // 1.0 real seconds since the kill, though only ~0.2 of game time
  world.Step(10, 0.02f);  // the way back takes the same 0.1 s
  EXPECT_NEAR(world.GetClock().timeScale, 1.0f, 1e-4f);
}

// A shipped character's record carries what it was set up with, and a fresh copy of the
// template takes it before its start: a revive brings back the same character, not the
// template's. A record without health (0) leaves the template's health rather than start dead.
TEST_F(CharacterTest, TheShippedCharacterTakesItsCheckpointRecordBeforeItStarts) {
  // Opened before the template is loaded, so the check for zero errors at the end covers loading,
  // cloning and all three characters.
  eng::LogCapture log;
  auto templ = eng::Resources::Load<eng::Template>("Characters/Character.prefab");
  ASSERT_TRUE(templ);
  // Clones the template under the level without initializing it, which leaves room to apply a
  // record first. Gives null if the clone fails or carries no character.
  auto place = [&](glm::vec3 at) {
    eng::Node* node = eng::Clone(*templ, level, at, glm::quat(1, 0, 0, 0));
    return node ? node->GetComponent<CharacterBase>() : nullptr;
  };
  CharacterBase* original = place({2, 0, 3});
  CharacterBase* copy = place({9, 0, 9});
  ASSERT_TRUE(original && copy);
  ASSERT_TRUE(original->GetAutoDamageController() && original->GetWeaponController());
  DefaultSkinReward skin;
  skin.SetContent("striped", "Striped");
  original->SetDefaultSkin(&skin);
  original->GetHealthComponent()->SetStartHealth(16.0f);
  original->GetAutoDamageController()->SetDistanceToAttack(5.5f);
  original->GetAutoDamageController()->SetFovAngle(70.0f);
  DamageInfo damage;
  damage.Damage = 6.0f;
  original->GetWeaponController()->SetStartDamageInfo(damage);
  original->SetStartCharacterTeam(CharacterTeam::Player);
  original->Initialize();

  std::shared_ptr<CheckpointData> record = original->GetCheckpointData();
  // Must come before Initialize, which turns the start health into the current health. The record
  // also moves the copy from (9, 0, 9) to the original's place at (2, 0, 3).
  copy->ApplyCheckpointData(*record);
  copy->Initialize();
  // Compares addresses: the record hands on the same skin object and not an equal one.
  EXPECT_EQ(copy->DefaultSkin(), &skin);
  EXPECT_FLOAT_EQ(copy->GetHealthComponent()->CurrentHealth(), 16.0f);
  EXPECT_FLOAT_EQ(copy->GetAutoDamageController()->DistanceToAttack(), 5.5f);
  EXPECT_FLOAT_EQ(copy->GetAutoDamageController()->FovAngle(), 70.0f);
  EXPECT_FLOAT_EQ(copy->GetWeaponController()->StartDamageInfo().Damage, 6.0f);
  EXPECT_NEAR(glm::distance(copy->GetNode().Position(), glm::vec3(2, 0, 3)), 0.0f, 1e-4f);
  EXPECT_EQ(copy->GetCharacterTeam(), CharacterTeam::None) << "the team is the level's to give";

  CharacterBase* third = place({0, 0, 0});
  // A copy of the record with just the health changed, so the third character differs from the
  // second in that one value.
  CheckpointData healthless = *record;
  healthless.StartHealth = 0.0f;
  third->ApplyCheckpointData(healthless);
  third->Initialize();
  EXPECT_TRUE(third->IsAlive());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game::testing
