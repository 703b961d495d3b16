/*
 * Checks the pooling of node copies and the timed effects built on top of it. The pool tests take
 * copies of a template node, hand them back and read the idle count and the slot list of the pool
 * found under the template's name. The effect tests go one layer up: a particle system in the
 * scene is the source, PlayEffect gives out a handle, and the lifetime runs down until the copy is
 * inactive and idle in its pool again. Time moves only as the tests step the world, so the frame
 * counts are part of what is checked.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "game/core/EffectComponents.h"
#include "game/core/EffectsManager.h"
#include "game/core/PoolManager.h"
#include "game/core/TimeManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

using Pools = testing::CoreTest;

// Taking a copy empties its slot but keeps the slot, so the slot list and the idle count measure
// different things. After three takes from a pool filled with 2, the list still has 2 entries
// while nothing is idle.
TEST_F(Pools, TakingMoreThanIdleMakesNewCopiesAndReturnsRefillSlotsFirst) {
  eng::Node* coin = world.CreateNode("Coin");
  auto& pools = PoolManager::Instance();
  pools.InitializePoolForObject(*coin, 2, true);
  ObjectsPool* pool = pools.FindPool("Coin");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetNode().Name(), "CoinPool");
  EXPECT_EQ(pool->GetNode().Parent(), &pools.GetNode());
  EXPECT_EQ(pool->IdleCount(), 2u);

  eng::Node* a = pools.GetFromPool(*coin, glm::vec3(1, 2, 3));
  eng::Node* b = pools.GetFromPool(*coin);
  eng::Node* c = pools.GetFromPool(*coin);  // the pool is empty: a new copy
  EXPECT_EQ(pool->AvailableObjects().size(), 2u);  // two empty slots, the new copy is not listed
  for (eng::Node* copy : {a, b, c}) {
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->Name(), "Coin");
    EXPECT_EQ(copy->Parent(), nullptr);
  }
  EXPECT_EQ(a->Position(), glm::vec3(1, 2, 3));

  // The order of the returns decides the slots: a and b fill the empty slots 0 and 1, then c finds
  // none left and becomes slot 2.
  pools.ReturnToPool(*a);
  pools.ReturnToPool(*b);
  pools.ReturnToPool(*c);
  const auto& slots = pool->AvailableObjects();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0].Get(), a);
  EXPECT_EQ(slots[1].Get(), b);
  EXPECT_EQ(slots[2].Get(), c);  // appended after the two refilled slots
  for (eng::Node* copy : {a, b, c}) {
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), &pool->GetNode());
  }
}

// Renaming the copy, trailing space included, must neither lose it nor open a second pool: it
// lands idle in "Bullet". The pool was never set up by InitializePoolForObject, so it comes into
// being on demand.
TEST_F(Pools, ACopyNamedLikeItsTemplateWithACloneSuffixGoesBackToThatPool) {
  eng::Node* bullet = world.CreateNode("Bullet");
  auto& pools = PoolManager::Instance();
  eng::Node* copy = pools.GetFromPool(*bullet);
  copy->SetName("Bullet(Clone) ");
  pools.ReturnToPool(*copy);
  EXPECT_EQ(pools.FindPool("Bullet")->IdleCount(), 1u);
  EXPECT_EQ(pools.FindPool("Bullet(Clone)"), nullptr);
}

// The last argument of InitializePoolForObject makes the fill depend on the pool being empty, and
// empty is judged by slots, not by idle copies. Here one slot exists with nothing in it, so asking
// for 5 adds none, while the unconditional call adds its 2.
TEST_F(Pools, AFillWhenEmptyDoesNothingOnAPoolThatEverHeldACopy) {
  eng::Node* spark = world.CreateNode("Spark");
  auto& pools = PoolManager::Instance();
  eng::Node* out = pools.GetFromPool(*spark);
  pools.ReturnToPool(*out);
  pools.GetFromPool(*spark);  // its slot is empty again, but the slot exists
  pools.InitializePoolForObject(*spark, 5, true);
  EXPECT_EQ(pools.FindPool("Spark")->IdleCount(), 0u);
  pools.InitializePoolForObject(*spark, 2, false);
  EXPECT_EQ(pools.FindPool("Spark")->IdleCount(), 2u);
}

// The position passed to GetFromPool is a world position even with a parent given. With the parent
// at x = 10 and x = 1 asked for, the local x must be 1 - 10 = -9; taking the 1 as a local value
// would put the copy at x = 11.
TEST_F(Pools, ParentAndPoseAreSetInThatOrderKeepingTheWorldPose) {
  eng::Node* spark = world.CreateNode("Spark");
  eng::Node* parent = world.CreateNode("Parent");
  parent->SetPosition({10, 0, 0});
  glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  eng::Node* copy = PoolManager::Instance().GetFromPool(*spark, {1, 0, 0}, turn, parent);
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_NEAR(copy->Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(copy->LocalPosition().x, -9.0f, 1e-5f);
}

class Effects : public testing::CoreTest {
 protected:
  // An effect placed in the scene as the source of its copies.
  EffectSpawnInfo SceneEffect(float lifeTime, bool unscaled, const char* name = "Smoke") {
    eng::Node* holder = world.CreateNode("Effects");
    eng::Node* source = world.CreateNode(name, holder);
    // Away from the origin, so that a copy spawned at the source can be told from one left at a
    // default position.
    source->SetPosition({0, 1, 0});
    EffectSpawnInfo info;
    info.SceneSourceEffect = source->AddComponent<eng::ParticleSystem>();
    info.LifeTime = lifeTime;
    // True counts the lifetime in real time, false in game time, which follows the clock's
    // timeScale.
    info.IsUnscaled = unscaled;
    return info;
  }
  // Looks only at the pool of the default name "Smoke". A pool that does not exist yet reads as 0,
  // the same as one with nothing idle.
  size_t Idle() {
    ObjectsPool* pool = PoolManager::Instance().FindPool("Smoke");
    return pool ? pool->IdleCount() : 0;
  }
};

// A blank EffectSpawnInfo has nothing to copy, so the handle is null and callers have to check for
// that.
TEST_F(Effects, AnEffectWithoutSourceIsAWarningAndNoHandle) {
  eng::LogCapture log;
  EXPECT_EQ(EffectsManager::Instance().PlayEffect(EffectSpawnInfo{}, nullptr), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Can't find effect"));
}

TEST_F(Effects, LifetimeRunsInGameOrRealTimeUnderSlowMotion) {
  world.GetClock().timeScale = 0.25f;
  EffectSpawnInfo real = SceneEffect(0.5f, true, "RealSmoke");
  EffectSpawnInfo game = SceneEffect(0.5f, false, "GameSmoke");
  auto realEffect = EffectsManager::Instance().PlayEffect(real, nullptr);
  auto gameEffect = EffectsManager::Instance().PlayEffect(game, nullptr);
  ASSERT_NE(realEffect, nullptr);
  ASSERT_NE(gameEffect, nullptr);
  EXPECT_NEAR(realEffect->EffectObject()->Position().y, 1.0f, 1e-5f);  // a scene source spawns where it stands

  // 0.5 s of real time is 30 frames of 1/60 s; of game time at a quarter speed, 120.
  struct Check {
    int frame;
    bool realActive, gameActive;
  };
  // The checks sit three frames either side of the expected ends at 30 and 120, so rounding in the
  // summed frame times can't tip them.
  const Check checks[] = {{27, true, true}, {33, false, true}, {117, false, true}, {123, false, false}};
  int frame = 0;
  for (const auto& c : checks) {
    // The table holds absolute frames but Step takes a number of frames, so the differences are
    // run: 27, 6, 84 and 6.
    world.Step(c.frame - frame);
    frame = c.frame;
    EXPECT_EQ(realEffect->EffectObject()->ActiveSelf(), c.realActive) << "frame " << c.frame;
    EXPECT_EQ(gameEffect->EffectObject()->ActiveSelf(), c.gameActive) << "frame " << c.frame;
  }
  EXPECT_TRUE(realEffect->IsDestroyed());
  EXPECT_TRUE(gameEffect->IsDestroyed());
}

TEST_F(Effects, ACancelledReturnKeepsTheEffectUntilItIsReturned) {
  EffectSpawnInfo info = SceneEffect(0.2f, false);
  auto effect = EffectsManager::Instance().PlayEffect(info, nullptr);
  // Takes away the timed return: the 60 frames that follow are 1 s, five times the lifetime of 0.2
  // s, and the copy must still be active.
  effect->CancelDestroy();
  world.Step(60);
  EXPECT_TRUE(effect->EffectObject()->ActiveSelf());
  effect->DestroyEffectImmediate(true);
  world.Step(2);
  EXPECT_FALSE(effect->EffectObject()->ActiveSelf());
  EXPECT_EQ(Idle(), 1u);
  effect->DestroyWithDelay(0.0f);  // already handed back: nothing more
  world.Step(2);
  // Were the same node listed twice, two later takes could both receive it, so the count has to
  // stay at 1.
  EXPECT_EQ(Idle(), 1u);
}

TEST_F(Effects, ADroppedHandleStillReturnsItsEffect) {
  EffectSpawnInfo info = SceneEffect(0.1f, false);
  // The handle is a temporary that is dropped at the end of this statement, and only the node
  // pointer is kept. The copy must still come back after 0.1 s, about 6 frames, of which 12 are
  // run.
  eng::Node* copy = EffectsManager::Instance().PlayEffect(info, nullptr)->EffectObject();
  world.Step(12);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(Idle(), 1u);
}

TEST_F(Effects, AnEffectDestroyedElsewhereFinishesWithoutThePool) {
  EffectSpawnInfo info = SceneEffect(0.1f, false);
  auto effect = EffectsManager::Instance().PlayEffect(info, nullptr);
  // Removes the copy behind the handle's back. When the lifetime ends there is no node to hand
  // back, so the handle finishes and the pool gains nothing.
  world.DestroyNow(effect->EffectObject());
  world.Step(12);
  EXPECT_TRUE(effect->IsDestroyed());
  EXPECT_EQ(Idle(), 0u);
}

TEST_F(Effects, ASpawnerSwitchesItsSceneSourceOffAndPrefillsThePool) {
  EffectSpawnInfo info = SceneEffect(1.0f, false);
  // Created inactive because the spawner acts on its settings when its node is switched on; they
  // have to be filled in before that.
  eng::Node* spawnerNode = world.CreateInactiveNode("Spawner");
  auto* spawner = spawnerNode->AddComponent<EffectSpawner>();
  spawner->info = info;
  spawner->poolInitializeInfo.ShouldInitializeFromPool = true;
  spawner->poolInitializeInfo.PoolInitializeCount = 3;
  spawnerNode->SetActive(true);
  // The source serves only as a template from here on. Copies of this inactive node must still
  // come out active, which the last check of the test covers.
  EXPECT_FALSE(info.SceneSourceEffect->GetNode().ActiveSelf());
  EXPECT_EQ(Idle(), 3u);
  auto effect = EffectsUtils::Spawn(*spawner);
  ASSERT_NE(effect, nullptr);
  // Spawn uses one of the three prefilled copies instead of making a fourth.
  EXPECT_EQ(Idle(), 2u);
  EXPECT_TRUE(effect->EffectObject()->ActiveSelf());
}

TEST_F(Effects, ADetachedEffectGoesUnderTheDefaultTransform) {
  EffectSpawnInfo info = SceneEffect(1.0f, false);
  info.UseSourceTransform = false;
  auto effect = EffectsManager::Instance().PlayEffect(info, nullptr);
  EXPECT_EQ(effect->EffectObject()->Parent(), EffectsManager::Instance().DefaultTransform());
}

TEST_F(Effects, AnObjectDestroysItselfAfterItsTime) {
  eng::Node* node = world.CreateNode("Temp");
  node->AddComponent<AutoDestroyObject>()->_destroyTime = 0.5f;
  // A Ref turns false once its node is destroyed, which a raw pointer could not show. The time of
  // 0.5 s is 30 frames, so the node is alive after 20 and gone after 40.
  eng::Ref<eng::Node> ref(node);
  world.Step(20);
  EXPECT_TRUE(ref);
  world.Step(20);
  EXPECT_FALSE(ref);
}

TEST_F(Effects, AnAttachedObjectFollowsItsTargetAfterTheFrame) {
  eng::Node* target = world.CreateNode("Target");
  auto* follower = world.CreateNode("Follower")->AddComponent<AttachedObject>();
  follower->_target = target;
  world.Step(1);
  target->SetPosition({3, 0, 1});
  world.Step(1);
  // The comparison is exact after a single step, so the follower has to take over the whole
  // position at once and not ease towards it.
  EXPECT_EQ(follower->GetNode().Position(), glm::vec3(3, 0, 1));
}

}  // namespace
}  // namespace game
