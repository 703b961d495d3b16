// Automatic combat and weapons on the shipped templates: a crowd member and a guard find each
// other in their cones, close in, trade blows on their cadence until one falls as a ragdoll;
// a target is let go when it leaves the cone; the weapons' and bullets' hits.
#include <cmath>

#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Log.h"
#include "engine/platform/SmallBlocks.h"
#include "game/characters/AutoDamageController.h"
#include "game/characters/BulletBase.h"
#include "game/characters/WeaponBase.h"
#include "game/characters/WeaponController.h"
#include "game/core/PoolManager.h"
#include "game/core/TimeManager.h"
#include "game/levels/LevelBase.h"
#include "tests/game/HeapCount.h"
#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {
namespace {

class CombatTest : public CharacterTest {
 protected:
  CombatTest() {
    eng::PhysicsLayers::Project() = eng::PhysicsLayers();
    EXPECT_TRUE(eng::PhysicsSettings::LoadProject());
    levelBase = level->AddComponent<LevelBase>();
  }

  // A clone of a shipped template under the level at `at`, turned `yaw` degrees about up.
  CustomCharacter* Place(const std::string& path, glm::vec3 at, float yaw = 0.0f) {
    auto templ = eng::Resources::Load<eng::Template>(path);
    EXPECT_TRUE(templ) << path;
    if (!templ) return nullptr;
    glm::quat rotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    eng::Node* node = eng::Clone(*templ, level, at, rotation);
    return node ? node->GetComponent<CustomCharacter>() : nullptr;
  }
  CustomCharacter* Member(glm::vec3 at, float yaw = 0.0f) {
    CustomCharacter* c = Place("Characters/Character.prefab", at, yaw);
    if (c) c->SetStartCharacterTeam(CharacterTeam::Player);
    return c;
  }
  CustomCharacter* Guard(glm::vec3 at, float yaw = 180.0f) { return Place("Characters/Guard.prefab", at, yaw); }

  // The level files every character under its team and starts it.
  void Start() { levelBase->Initialize(); }
  // Ends the level and removes its characters, for the next row of a table.
  void Clear() {
    levelBase->Dispose();
    for (CharacterBase* c : levelBase->Characters()) world.Destroy(&c->GetNode());
    levelBase->Characters().clear();
    for (auto& [team, list] : levelBase->Teams()) list.clear();
    Steps(1);
  }

  static bool IsBone(const CharacterBase& c, const eng::RigidBody* body) {
    for (const auto& bone : c.RagdollController()->Rigidbodies())
      if (bone.Get() == body) return true;
    return false;
  }

  LevelBase* levelBase = nullptr;
};

TEST_F(CombatTest, AMemberAndAGuardFightUntilTheGuardFallsAsARagdoll) {
  CustomCharacter* member = Member({0, 0, 0});
  CustomCharacter* guard = Guard({0, 0, 2});
  ASSERT_TRUE(member && guard);
  guard->GetHealthComponent()->SetStartHealth(6.0f);  // two blows of 3
  Start();

  std::vector<bool> memberTargeting;
  eng::Subscription targeting = member->GetAutoDamageController()->OnSwitchTargeting.Add(
      [&](bool on) { memberTargeting.push_back(on); });
  bool ragdollAtDeath = false;
  eng::Subscription killed = guard->OnCharacterKilled.Add([&](CharacterBase& dead) {
    // Within the frame it dies: every bone is physical before anybody hears of the death.
    ragdollAtDeath = true;
    for (const auto& bone : dead.RagdollController()->Rigidbodies())
      ragdollAtDeath = ragdollAtDeath && !bone->IsKinematic() && bone->IsSimulated();
  });

  float hipsAtStart = guard->RootTransform()->Position().y;
  for (int i = 0; i < 400 && guard->IsAlive(); ++i) Steps(1);
  ASSERT_FALSE(guard->IsAlive()) << "the guard never fell";
  EXPECT_TRUE(ragdollAtDeath);
  EXPECT_EQ(guard->CurrentCharacterState(), CharacterState::Killed);

  // The killing blow named a body part and pushed it.
  DamageInfo last = guard->GetHealthComponent()->LastDamageInfo();
  EXPECT_TRUE(IsBone(*guard, last.DamagedRigidbody.Get()));
  EXPECT_NEAR(glm::length(last.ForceDirection), 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(last.Damage, 3.0f);

  // The member took blows too, and survives; it lets go of the dead guard at once.
  float memberHealth = member->GetHealthComponent()->CurrentHealth();
  EXPECT_TRUE(member->IsAlive());
  EXPECT_LT(memberHealth, 10.0f);
  EXPECT_FLOAT_EQ(std::fmod(10.0f - memberHealth, 3.0f), 0.0f);
  EXPECT_EQ(member->GetAutoDamageController()->TargetCharacter(), nullptr);
  EXPECT_EQ(member->CurrentCharacterState(), CharacterState::Idle);
  EXPECT_EQ(member->GetMoveController()->Target(), nullptr);  // back to following the crowd
  EXPECT_EQ(memberTargeting, (std::vector<bool>{true, false}));

  // A guard's death slows time for a moment.
  Steps(6);
  EXPECT_LT(TimeManager::Instance().CurrentValue(), 1.0f);

  // The body falls.
  Steps(120);
  EXPECT_LT(guard->RootTransform()->Position().y, hipsAtStart - 0.2f);
  EXPECT_FALSE(member->GetWeaponController()->IsWeaponsAvailable());
}

TEST_F(CombatTest, AttacksRepeatOnTheCadenceWhileTheTargetIsHeld) {
  CustomCharacter* member = Member({0, 0, 0});
  CustomCharacter* guard = Guard({0, 0, 0.95f});
  ASSERT_TRUE(member && guard);
  guard->GetHealthComponent()->SetStartHealth(1000.0f);
  member->GetHealthComponent()->SetStartHealth(1000.0f);
  Start();
  // Every swing switches the weapons on once, from the attack clip's events.
  std::vector<double> swings;
  eng::Subscription on = member->GetWeaponController()->OnWeaponsAvailabilityChanged.Add([&](bool available) {
    if (available) swings.push_back(world.GetClock().time);
  });
  Steps(260);  // 5.2 s
  ASSERT_GE(swings.size(), 4u);
  for (size_t i = 1; i < swings.size(); ++i) EXPECT_NEAR(swings[i] - swings[i - 1], 1.0, 0.021) << i;
  EXPECT_LT(guard->GetHealthComponent()->CurrentHealth(), 1000.0f);
  EXPECT_EQ(member->CurrentCharacterState(), CharacterState::Attack);
}

TEST_F(CombatTest, AFightOnceWarmedUpMakesNoHeapAllocation) {
  if (!eng::SmallBlocks::Pooling()) GTEST_SKIP() << "blocks are not pooled in sanitizer builds";
  // Blows, hit boxes switched every swing, puffs from the pool and back, the attack's
  // delayed calls: none of it may allocate per round once each pool has its peak.
  CustomCharacter* member = Member({0, 0, 0});
  CustomCharacter* guard = Guard({0, 0, 0.95f});
  ASSERT_TRUE(member && guard);
  guard->GetHealthComponent()->SetStartHealth(1000.0f);
  member->GetHealthComponent()->SetStartHealth(1000.0f);
  Start();
  Steps(200);  // 4 s: longer than a puff lives, so its pool holds all that are out at once
  float guardHealth = guard->GetHealthComponent()->CurrentHealth();
  float memberHealth = member->GetHealthComponent()->CurrentHealth();
  ASSERT_LT(guardHealth, 1000.0f) << "no fight started";

  sounds.reserve(sounds.size() + 256);  // the test's own recorder of played sounds grows
  uint64_t before = HeapAllocations();
  Steps(250);  // five more rounds each
  uint64_t allocations = HeapAllocations() - before;

  EXPECT_EQ(allocations, 0u);
  EXPECT_LT(guard->GetHealthComponent()->CurrentHealth(), guardHealth - 3.0f * 4);
  EXPECT_LT(member->GetHealthComponent()->CurrentHealth(), memberHealth - 3.0f * 4);
}

TEST_F(CombatTest, ATargetIsLetGoWhenItLeavesTheCone) {
  struct Case {
    const char* what;
    std::function<void(CustomCharacter&)> leave;
  };
  const Case cases[] = {
      {"walks beyond the cone's length", [](CustomCharacter& g) { g.GetNode().SetPosition({0, 0, 3.0f}); }},
      {"steps out to the side", [](CustomCharacter& g) { g.GetNode().SetPosition({1.9f, 0, 1.0f}); }},
      {"dies of another's blow", [](CustomCharacter& g) { g.GetHealthComponent()->ForceKill(); }},
      {"is no longer of the enemy team", [](CustomCharacter& g) { g.SetCharacterTeam(CharacterTeam::None); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The guard faces away, so only the member sees; without a crowd the member stands.
    CustomCharacter* member = Member({0, 0, 0});
    CustomCharacter* guard = Guard({0, 0, 2.0f}, 0.0f);
    ASSERT_TRUE(member && guard);
    Start();
    auto waypoint = std::make_shared<MoveTargetInfo>();
    member->GetMoveController()->SetTarget(waypoint);
    AutoDamageController* combat = member->GetAutoDamageController();
    Steps(1);
    ASSERT_EQ(combat->TargetCharacter(), guard);
    EXPECT_EQ(member->GetMoveController()->Target(), guard->GetMoveTargetInfo());
    EXPECT_FALSE(combat->IsAttackPending());  // 2 units off: out of reach

    k.leave(*guard);
    Steps(1);
    EXPECT_EQ(combat->TargetCharacter(), nullptr);
    EXPECT_FALSE(combat->IsFoundTarget());
    EXPECT_EQ(member->GetMoveController()->Target(), waypoint);
    Clear();
  }
}

TEST_F(CombatTest, TheConeLeavesOutItsEdgeAndFreeCharacters) {
  struct Case {
    const char* what;
    glm::vec3 at;
    CharacterTeam team;
    bool targeted;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 2.0f}, CharacterTeam::Enemy, true},
      {"exactly at the cone's length", {0, 0, 2.5f}, CharacterTeam::Enemy, false},
      {"behind", {0, 0, -1.5f}, CharacterTeam::Enemy, false},
      {"a free character ahead", {0, 0, 2.0f}, CharacterTeam::None, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CustomCharacter* member = Member({0, 0, 0});
    CustomCharacter* other = Place("Characters/Character.prefab", k.at);
    ASSERT_TRUE(member && other);
    other->SetStartCharacterTeam(k.team);
    levelBase->Initialize();
    // The other one stands facing away, so it never chases; both held where they were put
    // (a step of the physics world moves a body by a rounding error).
    other->MainTransform()->SetRotation(glm::angleAxis(glm::radians(k.at.z < 0 ? 180.0f : 0.0f), glm::vec3(0, 1, 0)));
    member->MainRigidbody()->SetKinematic(true);
    other->MainRigidbody()->SetKinematic(true);
    Steps(1);
    EXPECT_EQ(member->GetAutoDamageController()->TargetCharacter() != nullptr, k.targeted);
    Clear();
  }
}

TEST_F(CombatTest, AHitRightAtTheBodyPartPushesAlongTheWeaponsForward) {
  CustomCharacter* guard = Guard({0, 0, 0});
  ASSERT_TRUE(guard);
  Start();
  // A blade whose hit box sits exactly on the guard's hips: no direction from one to the other.
  eng::Node* blade = world.CreateNode("Blade", level);
  blade->SetPosition(guard->RootTransform()->Position());
  blade->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  auto* box = blade->AddComponent<eng::SphereCollider>();
  box->SetRadius(0.05f);
  box->SetTrigger(true);
  auto* weapon = blade->AddComponent<WeaponBase>();
  weapon->SetDamageCollider(box);
  DamageInfo damage;
  damage.Damage = 100.0f;
  damage.ForceMultiplier = 2.0f;
  weapon->SetStartDamageInfo(damage);
  weapon->SwitchActivity(true);
  std::vector<DamageInfo> hits;
  eng::Subscription heard = weapon->OnTryDamage.Add([&](CharacterBase& c, const DamageInfo& info) {
    hits.push_back(info);
    c.GetHealthComponent()->TryDamage(info);
  });

  ASSERT_TRUE(weapon->TryHit(*guard->MainCollider()));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].DamagedRigidbody.Get(), guard->RootRigidbody());
  glm::vec3 forward = blade->Forward();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(hits[0].ForceDirection[i], forward[i], 1e-5f);
  EXPECT_FALSE(guard->IsAlive());
  Steps(2);
  glm::vec3 v = guard->RootRigidbody()->Velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  EXPECT_GT(glm::dot(v, forward), 1.0f);  // thrown the way the blade faced
}

TEST_F(CombatTest, AWeaponHitsOnlyCharactersOfAnotherNonFreeTeamAndOnlyWhileSwitchedOn) {
  struct Case {
    const char* what;
    CharacterTeam victimTeam;
    bool switchedOn;
    bool hurt;
  };
  const Case cases[] = {
      {"a crowd member", CharacterTeam::Player, true, true},
      {"another guard", CharacterTeam::Enemy, true, false},
      {"a free character", CharacterTeam::None, true, false},
      {"a crowd member, weapons off", CharacterTeam::Player, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CustomCharacter* guard = Guard({0, 0, 0}, 0.0f);
    CustomCharacter* victim = Place("Characters/Character.prefab", {0, 0, 0.8f}, 180.0f);
    ASSERT_TRUE(guard && victim);
    victim->SetStartCharacterTeam(k.victimTeam);
    Start();
    WeaponController* weapons = guard->GetWeaponController();
    ASSERT_EQ(weapons->CurrentWeapons().size(), 1u);  // its fists
    WeaponBase* fists = weapons->CurrentWeapons()[0].Get();
    weapons->SwitchWeaponsAvailability(k.switchedOn);
    EXPECT_EQ(fists->DamageCollider()->Enabled(), k.switchedOn);
    fists->TryHit(*victim->MainCollider());
    EXPECT_EQ(victim->GetHealthComponent()->CurrentHealth() < 10.0f, k.hurt);
    Clear();
  }
}

TEST_F(CombatTest, AGuardHandedABatHoldsOneInEachHandAndHitsWithItsOwnDamage) {
  CustomCharacter* guard = Place("Characters/GuardBat.prefab", {0, 0, 0}, 0.0f);
  CustomCharacter* member = Member({0, 0, 0.9f}, 180.0f);
  ASSERT_TRUE(guard && member);
  eng::LogCapture log;
  Start();
  Steps(1);  // handed over once the frame is done
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
  WeaponController* weapons = guard->GetWeaponController();
  ASSERT_EQ(weapons->CurrentWeapons().size(), 3u);  // fists and two bats
  std::vector<WeaponBase*> bats;
  for (const auto& w : weapons->CurrentWeapons())
    if (w->GetNode().Name().rfind("Bat", 0) == 0) bats.push_back(w.Get());
  ASSERT_EQ(bats.size(), 2u);
  EXPECT_NE(bats[0], bats[1]);
  for (const auto& hand : guard->CharacterCollision()->TakeComponents()) EXPECT_TRUE(hand->IsTaking());
  // The start damage is not forced on a handed weapon: the bat keeps its template's 5.
  weapons->SwitchWeaponsAvailability(true);
  EXPECT_TRUE(bats[0]->TryHit(*member->MainCollider()));
  EXPECT_FLOAT_EQ(member->GetHealthComponent()->CurrentHealth(), 5.0f);
}

class BulletTest : public CombatTest {
 protected:
  // A pooled straight bullet at `at` flying along +z.
  DirectionalBullet* Fire(glm::vec3 at) {
    if (!bulletTemplate) {
      bulletTemplate = world.CreateNode("Bullet", level);
      auto* box = bulletTemplate->AddComponent<eng::SphereCollider>();
      box->SetRadius(0.1f);
      box->SetTrigger(true);
      auto* bullet = bulletTemplate->AddComponent<DirectionalBullet>();
      DamageInfo damage;
      damage.Damage = 4.0f;
      bullet->SetDamageInfo(damage);
      bulletTemplate->SetActive(false);
    }
    eng::Node* copy = PoolManager::Instance().GetFromPool(*bulletTemplate, at, glm::quat(1, 0, 0, 0), level);
    return copy ? copy->GetComponent<DirectionalBullet>() : nullptr;
  }
  eng::Node* bulletTemplate = nullptr;
};

TEST_F(BulletTest, ABulletTouchingTwoCollidersOfOneCharacterInOneStepHurtsOnceAndGoesBackOnce) {
  CustomCharacter* member = Member({0, 0, 0});
  ASSERT_TRUE(member);
  Start();
  DirectionalBullet* bullet = Fire({0, 0.8f, -0.3f});
  ASSERT_TRUE(bullet);
  // The same step reports the main capsule and then a bone of the same character.
  eng::Hit onCapsule;
  onCapsule.collider = member->MainCollider();
  onCapsule.node = &member->GetNode();
  bullet->OnHitBegin(onCapsule);
  eng::Node* spine = member->GetNode().FindChild("Model/Hips/Spine");
  ASSERT_TRUE(spine);
  spine->AddComponent<CollisionEntity>();  // a bone that reports, met as itself
  bullet->OnOverlapBegin(*spine->GetComponent<eng::Collider>());

  EXPECT_FLOAT_EQ(member->GetHealthComponent()->CurrentHealth(), 6.0f);
  EXPECT_TRUE(bullet->IsSpent());
  // Back in the pool once: the next two shots are two different bullets.
  DirectionalBullet* first = Fire({5, 1, 0});
  DirectionalBullet* second = Fire({6, 1, 0});
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_FALSE(first->IsSpent());
}

TEST_F(BulletTest, AStraightBulletFliesIntoACharacterOfAnyTeamAndEndsThere) {
  CustomCharacter* guard = Guard({0, 0, 3.0f});
  ASSERT_TRUE(guard);
  Start();
  DirectionalBullet* bullet = Fire({0, 0.8f, 0});
  ASSERT_TRUE(bullet);
  bullet->SetSpeed(10.0f);
  Steps(30);
  EXPECT_FLOAT_EQ(guard->GetHealthComponent()->CurrentHealth(), 6.0f);
  EXPECT_FALSE(bullet->GetNode().ActiveSelf());  // parked in its pool
  EXPECT_NEAR(glm::dot(guard->GetHealthComponent()->LastDamageInfo().ForceDirection, glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
}

TEST_F(BulletTest, TheShippedBulletsHurtACharacterAndAWallStopsThemUnhurt) {
  struct Case {
    const char* bullet;
    bool wall;
    float health;  // the guard's after the shot
  };
  // The last row reuses the projectile the wall stopped: it is thrown again when handed out.
  const Case cases[] = {{"Weapons/Bullet.prefab", false, 6.0f},
                        {"Weapons/ProjectileBullet.prefab", true, 10.0f},
                        {"Weapons/ProjectileBullet.prefab", false, 6.0f}};
  eng::Node* lastShot = nullptr;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.bullet) + (k.wall ? " at a wall" : ""));
    CustomCharacter* guard = Guard({0, 0, 3.0f});
    ASSERT_TRUE(guard);
    eng::Node* wall = nullptr;
    if (k.wall) {
      wall = world.CreateNode("Wall", level);
      wall->SetPosition({0, 1, 1.5f});
      wall->AddComponent<eng::BoxCollider>()->SetSize({4, 2, 0.3f});
    }
    Start();
    auto templ = eng::Resources::Load<eng::Template>(k.bullet);
    ASSERT_TRUE(templ);
    eng::Node* shot = PoolManager::Instance().GetFromPool(*templ, {0, 0.8f, 0}, glm::quat(1, 0, 0, 0), level);
    ASSERT_TRUE(shot);
    if (k.bullet == cases[2].bullet && !k.wall) {
      EXPECT_EQ(shot, lastShot);
    }
    lastShot = shot;
    Steps(40);
    EXPECT_FLOAT_EQ(guard->GetHealthComponent()->CurrentHealth(), k.health);
    EXPECT_FALSE(shot->ActiveSelf());  // back in its pool
    if (wall) world.Destroy(wall);
    Clear();
  }
}

}  // namespace
}  // namespace game::testing
