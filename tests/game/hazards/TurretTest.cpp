// Turrets on the shipped templates: a sweeping gun sees a crowd member, stops, aims and fires
// bullets that hurt it; each motion kind moves as it should; the pause after a lost target;
// the recharge; a checkpoint restore; bullets from the pool after a level has gone; and the
// moving saw blade walking its patrol route.
#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/characters/BulletBase.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/ObstacleMoveController.h"
#include "game/core/LayerUtills.h"
#include "game/core/PoolManager.h"
#include "game/hazards/CustomPatrolBase.h"
#include "game/hazards/ObstacleBase.h"
#include "game/hazards/ObstacleVision.h"
#include "game/hazards/Turret.h"
#include "game/levels/LevelBase.h"
#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {
namespace {

class TurretTest : public CharacterTest {
 protected:
  TurretTest() {
    eng::PhysicsLayers::Project() = eng::PhysicsLayers();
    EXPECT_TRUE(eng::PhysicsSettings::LoadProject());
    levelBase = level->AddComponent<LevelBase>();
    spawned = world.CreateNode("Spawned", level);
    levelBase->SetContent(nullptr, nullptr, spawned);
  }

  eng::Node* Place(const std::string& path, glm::vec3 at, float yaw = 0.0f, eng::Node* parent = nullptr) {
    auto templ = eng::Resources::Load<eng::Template>(path);
    EXPECT_TRUE(templ) << path;
    if (!templ) return nullptr;
    return eng::Clone(*templ, parent ? parent : level, at, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
  }
  Turret* Gun(const std::string& path, glm::vec3 at = {0, 0, 0}, float yaw = 0.0f) {
    eng::Node* node = Place(path, at, yaw);
    if (!node) return nullptr;
    auto* turret = node->GetComponent<Turret>();
    if (!turret)
      if (eng::Node* gun = node->FindChild("Gun")) turret = gun->GetComponent<Turret>();
    EXPECT_TRUE(turret) << path << " has no Turret";
    return turret;
  }
  CharacterBase* Member(glm::vec3 at) {
    eng::Node* node = Place("Characters/Character.prefab", at, 180.0f);
    auto* c = node ? node->GetComponent<CustomCharacter>() : nullptr;
    if (c) c->SetStartCharacterTeam(CharacterTeam::Player);
    return c;
  }
  void Start() { levelBase->Initialize(); }

  int Shots() const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), "turret_shot")); }
  static float Yaw(const eng::Node& n) {
    glm::vec3 f = n.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  // Bullets flying now (handed out of their pool, still active).
  int BulletsInFlight() const {
    int n = 0;
    spawned->Walk([&](eng::Node& node) {
      if (node.ActiveInHierarchy() && node.GetComponent<BulletBase>()) ++n;
    });
    return n;
  }

  LevelBase* levelBase = nullptr;
  eng::Node* spawned = nullptr;
};

TEST_F(TurretTest, ASweepingTurretSeesAMemberStopsAimsAndShootsItDead) {
  Turret* turret = Gun("Hazards/TurretSweep.prefab");
  CharacterBase* member = Member({0.5f, 0, 5});
  ASSERT_TRUE(turret && member);
  Start();
  Steps(3);
  EXPECT_EQ(turret->TargetCharacter(), member);
  EXPECT_TRUE(turret->IsTargeting());
  EXPECT_FALSE(turret->IsMoving());  // the sweep stopped
  // Aimed at the member's body: the muzzle's line passes through it.
  glm::vec3 to = member->RootTransform()->Position() - turret->Body()->Position();
  EXPECT_GT(glm::dot(turret->Body()->Forward(), glm::normalize(to)), 0.999f);
  EXPECT_EQ(Shots(), 1);
  // A muzzle flash is playing, out of the turret (it does not turn with the body).
  bool flash = false;
  for (size_t i = 0; i < world.RootCount(); ++i)
    world.Root(i)->Walk([&](eng::Node& n) {
      flash |= n.Name() == "Flash" && n.ActiveInHierarchy() && !n.IsChildOf(&turret->GetNode());
    });
  EXPECT_TRUE(flash);

  Steps(25);  // 0.5 s: the first bullet has landed
  EXPECT_EQ(Shots(), 1);
  EXPECT_FLOAT_EQ(member->GetHealthComponent()->CurrentHealth(), 6.0f);

  Steps(100);  // 2 s more: three bullets kill a member of 10 health
  EXPECT_FALSE(member->IsAlive());
  EXPECT_EQ(Shots(), 3);
  EXPECT_EQ(turret->TargetCharacter(), nullptr);
  EXPECT_TRUE(turret->IsTargeting());  // holding still for the vision's pause
  EXPECT_FALSE(turret->IsMoving());
  Steps(30);
  EXPECT_FALSE(turret->IsTargeting());
  EXPECT_TRUE(turret->IsMoving());  // sweeping again
  EXPECT_EQ(Shots(), 3);
}

TEST_F(TurretTest, EachMotionKindMovesAsItShould) {
  struct Case {
    const char* turret;
    TurretState state;  // set before the first frame
    int steps;          // of 0.02 s
    float yaw;          // of the body afterwards, degrees; NAN: not checked
    float x;            // of the turret's node afterwards; NAN: not checked
    int shots;          // with nobody about
  };
  const Case cases[] = {
      {"Hazards/TurretSpin.prefab", TurretState::LoopRotate, 50, 50.0f, NAN, 0},    // 50 degrees a second
      {"Hazards/TurretSweep.prefab", TurretState::Rotate, 110, 50.0f, NAN, 0},      // first to +half the angle
      {"Hazards/TurretSweep.prefab", TurretState::Rotate, 220, -50.0f, NAN, 0},     // then back to -half
      {"Hazards/TurretSlide.prefab", TurretState::Move, 120, 0.0f, 2.0f, 3},        // +half the distance, firing
      {"Hazards/TurretSlide.prefab", TurretState::Move, 240, 0.0f, -2.0f, 5},       // then back
      {"Hazards/TurretSweep.prefab", TurretState::None, 120, 0.0f, 0.0f, 0},        // still
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.turret) + " for " + std::to_string(k.steps) + " steps");
    sounds.clear();
    Turret* turret = Gun(k.turret);
    ASSERT_TRUE(turret);
    turret->SetState(k.state);
    Start();
    Steps(k.steps);
    if (!std::isnan(k.yaw)) {
      EXPECT_NEAR(Yaw(*turret->Body()), k.yaw, 1.5f);
    }
    if (!std::isnan(k.x)) {
      EXPECT_NEAR(turret->GetNode().Position().x, k.x, 0.05f);
    }
    EXPECT_EQ(Shots(), k.shots);
    levelBase->Dispose();
    world.Destroy(&turret->GetNode());
    if (eng::Node* parent = turret->GetNode().Parent(); parent != level) world.Destroy(parent);
    Steps(1);
  }
}

TEST_F(TurretTest, ATurretInStateNoneNeverFiresAtAMemberInFront) {
  Turret* turret = Gun("Hazards/TurretSweep.prefab");
  CharacterBase* member = Member({0, 0, 4});
  ASSERT_TRUE(turret && member);
  turret->SetState(TurretState::None);
  Start();
  Steps(100);
  EXPECT_EQ(Shots(), 0);
  EXPECT_FLOAT_EQ(member->GetHealthComponent()->CurrentHealth(), 10.0f);
}

TEST_F(TurretTest, ATargetRefoundDuringThePauseIsShotWhenTheRechargeEndsAndTheSweepStaysStopped) {
  Turret* turret = Gun("Hazards/TurretSweep.prefab");
  CharacterBase* member = Member({0, 0, 5});
  ASSERT_TRUE(turret && member);
  Start();
  Steps(2);  // found, first shot
  ASSERT_EQ(Shots(), 1);
  member->GetNode().SetPosition({0, 0, -20});  // out of reach
  Steps(5);
  EXPECT_EQ(turret->TargetCharacter(), nullptr);
  EXPECT_TRUE(turret->Vision()->IsPausedAfterTargeting());
  glm::quat still = turret->Body()->Rotation();
  Steps(5);
  EXPECT_EQ(turret->Body()->Rotation(), still);  // holds still, no fire
  EXPECT_EQ(Shots(), 1);
  glm::vec3 ahead = turret->Body()->Forward();
  ahead.y = 0.0f;
  member->GetNode().SetPosition(glm::normalize(ahead) * 5.0f);
  Steps(2);  // found again 0.28 s after the shot: 0.5 s of recharge left
  EXPECT_EQ(turret->TargetCharacter(), member);
  EXPECT_EQ(Shots(), 1);
  Steps(20);
  EXPECT_EQ(Shots(), 1);
  Steps(12);  // the recharge has run out
  EXPECT_EQ(Shots(), 2);
  Steps(60);  // past where the pause would have ended: still aiming, firing on the cadence
  EXPECT_EQ(turret->TargetCharacter(), member);
  EXPECT_FALSE(turret->IsMoving());
  EXPECT_EQ(Shots(), 3);
}

TEST_F(TurretTest, AfterThePauseASweepGoesOnTowardTheEndThatComesNext) {
  Turret* turret = Gun("Hazards/TurretSweep.prefab");
  ASSERT_TRUE(turret);
  Start();
  Steps(30);  // sweeping toward +50
  float before = Yaw(*turret->Body());
  EXPECT_GT(before, 5.0f);
  CharacterBase* member = Member({0, 0, 0});
  levelBase->AddCharacter(*member);
  member->GetNode().SetPosition(turret->Body()->Position() + turret->Body()->Forward() * 4.0f - glm::vec3(0, 0.95f, 0));
  Steps(3);
  ASSERT_EQ(turret->TargetCharacter(), member);
  member->GetHealthComponent()->ForceKill();
  Steps(1);
  float held = Yaw(*turret->Body());
  Steps(45);  // 0.9 s of the 1 s pause
  EXPECT_NEAR(Yaw(*turret->Body()), held, 0.01f);
  Steps(30);
  // The next end is -50: the first sweep went to +50.
  EXPECT_LT(Yaw(*turret->Body()), held - 2.0f);
}

TEST_F(TurretTest, ASpinningTurretThatAimedDownAtATargetSpinsOnUpright) {
  Turret* turret = Gun("Hazards/TurretSpin.prefab");
  CharacterBase* member = Member({0, 0, 1.6f});  // close: the body tips well down to aim
  ASSERT_TRUE(turret && member);
  Start();
  Steps(3);
  ASSERT_EQ(turret->TargetCharacter(), member);
  EXPECT_LT(turret->Body()->Forward().y, -0.1f);
  member->GetHealthComponent()->ForceKill();
  Steps(60);  // past the 1 s pause
  EXPECT_TRUE(turret->IsLoopRotate());
  float yaw = Yaw(*turret->Body());
  Steps(10);
  EXPECT_NEAR(turret->Body()->Forward().y, 0.0f, 1e-4f);
  EXPECT_NEAR(turret->Body()->Up().y, 1.0f, 1e-4f);
  EXPECT_NEAR(Yaw(*turret->Body()) - yaw, 10.0f, 1.0f);  // 50 degrees a second
}

TEST_F(TurretTest, TheLevelsDisposalStopsItsTurrets) {
  Turret* slide = Gun("Hazards/TurretSlide.prefab");
  Turret* sweep = Gun("Hazards/TurretSweep.prefab", {0, 0, 10});
  CharacterBase* member = Member({0, 0, 14});
  ASSERT_TRUE(slide && sweep && member);
  Start();
  Steps(30);
  int shots = Shots();
  ASSERT_GT(shots, 0);
  glm::vec3 at = slide->GetNode().Position();
  levelBase->Dispose();
  Steps(150);
  EXPECT_EQ(Shots(), shots);
  EXPECT_EQ(slide->GetNode().Position(), at);
  EXPECT_FALSE(slide->IsMoving());
  EXPECT_FALSE(sweep->Vision()->Enabled());
}

TEST_F(TurretTest, ACheckpointRestorePutsATurretBackSearchingAndMoving) {
  Turret* turret = Gun("Hazards/TurretSweep.prefab");
  CharacterBase* member = Member({6, 0, 6});
  ASSERT_TRUE(turret && member);
  Start();
  Steps(20);
  levelBase->SaveCheckpointData();
  glm::quat saved = turret->Body()->Rotation();
  member->GetNode().SetPosition(turret->Body()->Position() + turret->Body()->Forward() * 4.0f - glm::vec3(0, 0.95f, 0));
  Steps(10);
  ASSERT_EQ(turret->TargetCharacter(), member);

  levelBase->ApplyCheckpointData();
  EXPECT_EQ(turret->TargetCharacter(), nullptr);
  EXPECT_FALSE(turret->IsTargeting());
  EXPECT_LT(glm::angle(turret->Body()->Rotation() * glm::inverse(saved)), 0.01f);
  EXPECT_TRUE(turret->IsMoving());
  EXPECT_EQ(turret->Vision()->TargetCharacter(), nullptr);
}

TEST_F(TurretTest, BulletsFromThePoolAfterALevelIsDestroyedAreLiveAndUnderTheNewLevel) {
  Turret* slide = Gun("Hazards/TurretSlide.prefab");
  ASSERT_TRUE(slide);
  Start();
  Steps(130);
  ASSERT_GT(BulletsInFlight(), 0);
  // The level goes while its shells are in the air; one lands in the same frame.
  levelBase->Dispose();
  world.Destroy(level);
  std::vector<BulletBase*> flying;
  spawned->Walk([&](eng::Node& n) {
    if (auto* b = n.GetComponent<BulletBase>(); b && n.ActiveInHierarchy()) flying.push_back(b);
  });
  ASSERT_FALSE(flying.empty());
  flying.front()->TryDamage(flying.front()->GetNode(), true);  // back to its pool before the level is gone
  Steps(1);

  eng::Node* next = world.CreateNode("NextLevel");
  auto* nextLevel = next->AddComponent<LevelBase>();
  eng::Node* nextSpawned = world.CreateNode("Spawned", next);
  nextLevel->SetContent(nullptr, nullptr, nextSpawned);
  eng::Node* ground = world.CreateNode("Ground", next);
  ground->SetLayer(game::GameLayers::Ground);
  ground->SetPosition({0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider>()->SetSize({200, 1, 200});
  eng::Node* gun = Place("Hazards/TurretSlide.prefab", {0, 0, 0}, 0.0f, next);
  ASSERT_TRUE(gun);
  nextLevel->Initialize();
  // Every shell handed out from now on is alive and flies under the new level.
  for (int frame = 0; frame < 200; ++frame) {
    Steps(1);
    nextSpawned->Walk([&](eng::Node& n) {
      if (n.GetComponent<BulletBase>()) {
        EXPECT_FALSE(n.DestroyQueued());
      }
    });
  }
  int inFlight = 0;
  nextSpawned->Walk([&](eng::Node& n) { inFlight += n.ActiveInHierarchy() && n.GetComponent<BulletBase>() != nullptr; });
  EXPECT_GT(inFlight, 0);
  ObjectsPool* pool = PoolManager::Instance().FindPool("ProjectileBullet");
  ASSERT_TRUE(pool);
  for (const auto& slot : pool->AvailableObjects())
    if (eng::Node* idle = slot.Get()) {
      EXPECT_FALSE(idle->ActiveSelf());
      EXPECT_EQ(idle->Parent(), &pool->GetNode());
    }
}

TEST_F(TurretTest, EveryShellOfASlidingGunFliesAsFarAsTheFirst) {
  Turret* slide = Gun("Hazards/TurretSlide.prefab");
  ASSERT_TRUE(slide);
  Start();
  // Where each shell was the frame before it landed; the pool hands the landed ones out again.
  std::vector<float> landings;
  std::map<eng::Node*, float> last;
  for (int frame = 0; frame < 300; ++frame) {
    Steps(1);
    for (auto it = last.begin(); it != last.end();) {
      if (!it->first->ActiveSelf()) {
        landings.push_back(it->second);
        it = last.erase(it);
      } else {
        ++it;
      }
    }
    spawned->Walk([&](eng::Node& n) {
      if (n.ActiveInHierarchy() && n.GetComponent<BulletBase>()) last[&n] = n.Position().z;
    });
  }
  ASSERT_GE(landings.size(), 4u);
  for (float z : landings) EXPECT_GT(z, 6.5f);
  ObjectsPool* pool = PoolManager::Instance().FindPool("ProjectileBullet");
  ASSERT_TRUE(pool);
  EXPECT_LE(pool->AvailableObjects().size(), 2u);  // reused, not a new shell each time
}

TEST_F(TurretTest, ACopyQueuedForDestructionIsNeverHandedOutAgain) {
  auto templ = eng::Resources::Load<eng::Template>("Weapons/Bullet.prefab");
  ASSERT_TRUE(templ);
  eng::Node* first = PoolManager::Instance().GetFromPool(*templ, {0, 1, 0}, glm::quat(1, 0, 0, 0), spawned);
  ASSERT_TRUE(first);
  // Destroyed by whoever held it, and handed back in the same frame.
  world.Destroy(first);
  PoolManager::Instance().ReturnToPool(*first);
  eng::Node* second = PoolManager::Instance().GetFromPool(*templ, {0, 1, 0}, glm::quat(1, 0, 0, 0), spawned);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  eng::Ref<eng::Node> kept(second);
  Steps(1);
  EXPECT_TRUE(kept);
}

TEST_F(TurretTest, ABulletThatMeetsNothingGoesBackToItsPoolAfterItsLifeTime) {
  auto templ = eng::Resources::Load<eng::Template>("Weapons/Bullet.prefab");
  ASSERT_TRUE(templ);
  eng::Node* shot = PoolManager::Instance().GetFromPool(*templ, {0, 1, 0}, glm::quat(1, 0, 0, 0), spawned);
  ASSERT_TRUE(shot);
  Steps(150);  // 3 s of open air
  EXPECT_TRUE(shot->ActiveSelf());
  Steps(60);
  EXPECT_FALSE(shot->ActiveSelf());
  ObjectsPool* pool = PoolManager::Instance().FindPool("Bullet");
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->IdleCount(), 1u);
  // Handed out again it flies its full life once more.
  eng::Node* again = PoolManager::Instance().GetFromPool(*templ, {0, 1, 0}, glm::quat(1, 0, 0, 0), spawned);
  EXPECT_EQ(again, shot);
  Steps(150);
  EXPECT_TRUE(again->ActiveSelf());
}

TEST_F(TurretTest, AMovingBladeWalksItsTrackThereAndBackAndKillsWhoItMeets) {
  eng::Node* blade = Place("Hazards/MovingBlade.prefab", {0, 0, 0});
  ASSERT_TRUE(blade);
  auto* obstacle = blade->GetComponent<ObstacleBase>();
  ASSERT_TRUE(obstacle && obstacle->CustomPatrol() && obstacle->MoveController());
  eng::Node* body = obstacle->MoveController()->RootTransform();
  Start();
  float minZ = 0, maxZ = 0;
  for (int i = 0; i < 300; ++i) {
    Steps(1);
    minZ = std::min(minZ, body->Position().z);
    maxZ = std::max(maxZ, body->Position().z);
  }
  EXPECT_LT(minZ, -1.9f);
  EXPECT_GT(maxZ, 1.9f);
  EXPECT_NEAR(body->Position().x, 0.0f, 0.05f);
  EXPECT_NEAR(body->Position().y, 0.7f, 0.05f);

  CharacterBase* member = Member({0.0f, 0, 0});
  levelBase->AddCharacter(*member);
  for (int i = 0; i < 250 && member->IsAlive(); ++i) Steps(1);
  EXPECT_FALSE(member->IsAlive());

  // A checkpoint restore puts the blade back where it stood, and it runs on from there.
  levelBase->SaveCheckpointData();
  glm::vec3 saved = body->Position();
  Steps(40);
  ASSERT_GT(glm::distance(body->Position(), saved), 0.5f);
  levelBase->ApplyCheckpointData();
  EXPECT_LT(glm::distance(body->Position(), saved), 1e-4f);
  Steps(40);
  EXPECT_GT(glm::distance(body->Position(), saved), 0.5f);
}

}  // namespace
}  // namespace game::testing
