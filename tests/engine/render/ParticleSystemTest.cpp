// Particle systems simulated headless through the frame loop.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/TestWorld.h"

namespace eng {
namespace {

// Steps particle systems through TestWorld frames and compares counts, positions, sizes and
// colours with values worked out by hand. The helper supplies a predictable base that waits for
// Play, and tests adjust its fields before handing it to a component. Tests that need exact counts
// set the rate to zero and rely on Emit or bursts. Simulated time passes only in world.Step, so
// the effects of Clear, Stop and SetActive are checked straight after the call.
ParticleSettings Steady(float rate = 20.0f, float lifetime = 1.0f) {
  ParticleSettings s;
  s.rate = rate;
  // Both ends are equal, so every particle lives equally long and the time of the last death can
  // be predicted.
  s.lifetime = {lifetime, lifetime};
  s.playOnEnable = false;
  s.maxParticles = 500;
  return s;
}

TEST(ParticleSystemTest, PlayStopAndClear) {
  TestWorld world;
  auto* p = world.CreateNode("Fx")->AddComponent<ParticleSystem>(Steady());
  world.Step(10);
  EXPECT_EQ(p->ParticleCount(), 0u) << "not playing yet";
  p->Play();
  world.Step(30);  // half a second at 20 per second
  EXPECT_TRUE(p->IsPlaying());
  // The tolerance of one allows for where the emission steps fall within the frames.
  EXPECT_NEAR(static_cast<float>(p->ParticleCount()), 10.0f, 1.0f);

  // Stop: no new particles, the live ones fade out over what is left of their life.
  p->Stop();
  EXPECT_FALSE(p->IsPlaying());
  size_t atStop = p->ParticleCount();
  float alphaBefore = p->CurrentColor(p->Particles()[0]).a;
  // Six frames are 0.1 s. The oldest particle is then at most about 0.6 s into its 1 s life, so
  // there is still a first particle to read below.
  world.Step(6);
  EXPECT_LE(p->ParticleCount(), atStop);
  EXPECT_LT(p->CurrentColor(p->Particles()[0]).a, alphaBefore);
  EXPECT_TRUE(p->IsAlive());
  // With the six frames above this makes 67 since Stop, more than the 60 that even the newest
  // particle can live.
  world.Step(61);
  EXPECT_EQ(p->ParticleCount(), 0u);
  EXPECT_FALSE(p->IsAlive());

  // Clear: gone at once, while playing goes on.
  p->Play();
  world.Step(30);
  ASSERT_GT(p->ParticleCount(), 0u);
  p->Clear();
  EXPECT_EQ(p->ParticleCount(), 0u);
  EXPECT_TRUE(p->IsPlaying());
}

TEST(ParticleSystemTest, PlayStopAndClearReachTheChildren) {
  TestWorld world;
  Node* root = world.CreateNode("Effect");
  auto* parent = root->AddComponent<ParticleSystem>(Steady());
  auto* child = world.CreateNode("Sparks", root)->AddComponent<ParticleSystem>(Steady());
  // The node between root and Smoke has no particle system, so the calls must pass through plain
  // nodes to reach deeper ones.
  auto* grandChild = world.CreateNode("Smoke", world.CreateNode("Group", root))->AddComponent<ParticleSystem>(Steady());
  parent->Play();
  EXPECT_TRUE(child->IsPlaying());
  EXPECT_TRUE(grandChild->IsPlaying());
  world.Step(20);
  parent->Stop(false);
  EXPECT_TRUE(child->IsPlaying()) << "withChildren = false leaves the children";
  parent->Clear();
  EXPECT_EQ(child->ParticleCount(), 0u);
  EXPECT_EQ(grandChild->ParticleCount(), 0u);
  EXPECT_TRUE(parent->IsAlive()) << "children still play";
  // Without children the answer covers the parent alone, which has been stopped and emptied.
  EXPECT_FALSE(parent->IsAlive(false));
  parent->Stop();
  world.Step(70);
  EXPECT_FALSE(parent->IsAlive());
}

TEST(ParticleSystemTest, BurstsFireOncePerCycleAndAOneShotEnds) {
  TestWorld world;
  // No steady emission and a 10 s life: the count is the sum of the bursts, as nothing dies during
  // the test.
  ParticleSettings s = Steady(0.0f, 10.0f);
  s.duration = 1.0f;
  s.looping = false;
  // Each burst is time, count, cycles and interval. The second fires 3 particles at 0.5 s and
  // again 0.2 s later, so one pass gives 5 + 2 * 3 = 11.
  s.bursts = {{0.0f, 5, 1, 0.1f}, {0.5f, 3, 2, 0.2f}};
  auto* p = world.CreateNode("Fx")->AddComponent<ParticleSystem>(s);
  p->Play();
  world.Step(1);
  EXPECT_EQ(p->ParticleCount(), 5u);
  world.Step(60);
  EXPECT_EQ(p->ParticleCount(), 11u) << "5, then 3 at 0.5 s and 3 more at 0.7 s";
  EXPECT_FALSE(p->IsPlaying()) << "a one-shot system stops after its duration";
  EXPECT_TRUE(p->IsAlive()) << "its particles live on";

  p->Clear();
  p->Settings().looping = true;
  p->Play();
  world.Step(121);  // two whole cycles, and the first burst of the third
  // 2 * 11 + 5 = 27, which also shows that Play after Clear starts again from time zero.
  EXPECT_EQ(p->ParticleCount(), 27u);
}

TEST(ParticleSystemTest, StartColourSpeedGravityAndOverLifeCurves) {
  TestWorld world;
  ParticleSettings s = Steady(0.0f, 2.0f);
  s.shape = EmitShape::Point;
  s.speed = {3.0f, 3.0f};
  s.gravity = 1.0f;
  s.size = {1.0f, 1.0f};
  s.sizeOverLife = LifeCurve::Linear(1.0f, 0.0f);
  s.colorOverLife = LifeGradient::Linear(glm::vec4(1), glm::vec4(1, 1, 1, 0));
  s.space = SimulationSpace::World;
  auto* p = world.CreateNode("Fx")->AddComponent<ParticleSystem>(s);
  p->SetStartColor({1, 0, 0, 1});
  // Emit works without Play, so exactly one particle exists and its age is the stepped time.
  p->Emit(1);
  world.Step(60, 1.0f / 60.0f);  // one second: half its life
  ASSERT_EQ(p->ParticleCount(), 1u);
  const Particle& particle = p->Particles()[0];
  EXPECT_NEAR(p->WorldPosition(particle).z, 3.0f, 0.05f) << "points emit along +Z";
  // Free fall for 1 s gives -4.905. Adding up 60 steps can differ by about 9.81 / 60 / 2 = 0.08,
  // hence the wider tolerance.
  EXPECT_NEAR(p->WorldPosition(particle).y, -0.5f * 9.81f, 0.1f);
  EXPECT_NEAR(p->CurrentSize(particle), 0.5f, 0.02f);
  glm::vec4 c = p->CurrentColor(particle);
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  // The start colour is multiplied by the white gradient, so green stays at zero while alpha falls
  // to half.
  EXPECT_FLOAT_EQ(c.g, 0.0f);
  EXPECT_NEAR(c.a, 0.5f, 0.02f);
}

TEST(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollow) {
  TestWorld world;
  ParticleSettings s = Steady(0.0f, 5.0f);
  // With no speed of their own, the particles can only be displaced by their emitter.
  s.speed = {0, 0};
  s.shape = EmitShape::Point;
  s.space = SimulationSpace::World;
  Node* a = world.CreateNode("World");
  auto* worldFx = a->AddComponent<ParticleSystem>(s);
  s.space = SimulationSpace::Local;
  Node* b = world.CreateNode("Local");
  auto* localFx = b->AddComponent<ParticleSystem>(s);
  // Both particles must exist before the nodes move, otherwise both would be born at x = 5 and
  // look alike.
  worldFx->Emit(1);
  localFx->Emit(1);
  a->SetPosition({5, 0, 0});
  b->SetPosition({5, 0, 0});
  world.Step(2);
  EXPECT_NEAR(worldFx->WorldPosition(worldFx->Particles()[0]).x, 0.0f, 1e-4f);
  EXPECT_NEAR(localFx->WorldPosition(localFx->Particles()[0]).x, 5.0f, 1e-4f);
}

TEST(ParticleSystemTest, NeverMoreThanMaxParticlesAndPlayOnEnable) {
  TestWorld world;
  ParticleSettings s = Steady(1000.0f, 10.0f);
  s.maxParticles = 25;
  s.playOnEnable = true;
  Node* node = world.CreateNode("Fx");
  // Inactive before the component is added, so that activating the node is what triggers
  // playOnEnable.
  node->SetActive(false);
  auto* p = node->AddComponent<ParticleSystem>(s);
  EXPECT_FALSE(p->IsPlaying());
  node->SetActive(true);
  EXPECT_TRUE(p->IsPlaying());
  world.Step(30);
  // Half a second at 1000 per second asks for 500 particles, and with a 10 s life none make room
  // for others.
  EXPECT_EQ(p->ParticleCount(), 25u);
  node->SetActive(false);  // disabling clears, as the effect pools expect
  EXPECT_EQ(p->ParticleCount(), 0u);
  EXPECT_FALSE(p->IsAlive());
}

TEST(ParticleSystemTest, SlowMotionSlowsGameTimeSystemsButNotUnscaledOnes) {
  TestWorld world;
  world.GetClock().timeScale = 0.0f;
  auto* scaled = world.CreateNode("Scaled")->AddComponent<ParticleSystem>(Steady());
  ParticleSettings s = Steady();
  s.unscaledTime = true;
  auto* unscaled = world.CreateNode("Unscaled")->AddComponent<ParticleSystem>(s);
  scaled->Play();
  unscaled->Play();
  world.Step(30);
  EXPECT_EQ(scaled->ParticleCount(), 0u);
  // Half a second of real time at 20 per second gives about 10; the scaled system saw no time
  // pass.
  EXPECT_GT(unscaled->ParticleCount(), 5u);
}

}  // namespace
}  // namespace eng
