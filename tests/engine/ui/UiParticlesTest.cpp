// Interface particles: bursts and rate over a cycle, particles that live out their life
// after a stop, a capped pool that never grows while running, real-time simulation, and a
// quad per particle that never catches the pointer.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiParticles.h"

namespace {

struct ParticleScene : uitest::UiScene {
  eng::Node* canvas = MakeCanvas("Canvas", 0);
  eng::UiParticles* fx = nullptr;

  // Fixed lifetimes, so a test can count who is still alive.
  ParticleScene(eng::UiParticleSettings s) {
    s.lifetime = {1.0f, 1.0f};
    eng::Node* node = MakeRect("Confetti", canvas, {0, 0}, {1080, 1920});
    fx = node->AddComponent<eng::UiParticles>();
    fx->Settings() = s;
    node->SetActive(false);
    node->SetActive(true);  // enabled with the settings in place: plays now
  }
};

eng::UiParticleSettings Burst(int count, float at = 0.0f) {
  eng::UiParticleSettings s;
  s.bursts.push_back({});
  s.bursts[0].time = at;
  s.bursts[0].count = count;
  return s;
}

TEST(UiParticles, BurstsAndRateFillACycleThenTheParticlesLiveOutTheirLife) {
  eng::UiParticleSettings s = Burst(20);
  s.duration = 0.5f;
  s.rate = 40.0f;  // 20 more over the half second
  ParticleScene scene(s);
  ASSERT_TRUE(scene.fx->IsPlaying());
  scene.fx->Advance(0.01f);
  EXPECT_EQ(scene.fx->Particles().size(), 20u);
  for (int i = 0; i < 50; ++i) scene.fx->Advance(0.01f);  // just past the half second
  EXPECT_NEAR(static_cast<int>(scene.fx->Particles().size()), 40, 1);
  EXPECT_FALSE(scene.fx->IsPlaying());  // one cycle, not looping
  EXPECT_TRUE(scene.fx->IsAlive());
  scene.fx->Advance(0.55f);  // the burst is older than its one-second life
  EXPECT_LT(scene.fx->Particles().size(), 20u);
  scene.fx->Advance(0.5f);
  EXPECT_TRUE(scene.fx->Particles().empty());
  EXPECT_FALSE(scene.fx->IsAlive());
}

TEST(UiParticles, StopEndsEmissionAndClearOrDisablingRemovesEverything) {
  eng::UiParticleSettings s = Burst(10);
  s.looping = true;
  s.duration = 0.2f;
  ParticleScene scene(s);
  scene.fx->Advance(0.1f);
  EXPECT_EQ(scene.fx->Particles().size(), 10u);
  scene.fx->Advance(0.2f);  // a new cycle bursts again
  EXPECT_EQ(scene.fx->Particles().size(), 20u);
  scene.fx->Stop();
  scene.fx->Advance(0.2f);
  EXPECT_EQ(scene.fx->Particles().size(), 20u);  // no burst after the stop
  EXPECT_TRUE(scene.fx->IsAlive());
  scene.fx->Clear();
  EXPECT_FALSE(scene.fx->IsAlive());

  scene.fx->Play();
  scene.fx->Advance(0.05f);
  ASSERT_FALSE(scene.fx->Particles().empty());
  scene.fx->GetNode().SetActive(false);  // a screen hidden mid-celebration
  EXPECT_FALSE(scene.fx->IsAlive());
}

TEST(UiParticles, ThePoolIsCappedAndReservedAtPlay) {
  eng::UiParticleSettings s = Burst(500);
  s.maxParticles = 64;
  ParticleScene scene(s);
  const eng::UiParticle* storage = nullptr;
  for (int i = 0; i < 30; ++i) {
    scene.fx->Advance(0.05f);
    scene.fx->Emit(20);
    if (!storage) storage = scene.fx->Particles().data();
    EXPECT_LE(scene.fx->Particles().size(), 64u);
    EXPECT_EQ(scene.fx->Particles().data(), storage);  // never reallocated
  }
}

TEST(UiParticles, RunsOnRealTimeUnlessToldOtherwise) {
  for (bool unscaled : {true, false}) {
    SCOPED_TRACE(unscaled ? "real time" : "game time");
    eng::UiParticleSettings s = Burst(5);
    s.unscaledTime = unscaled;
    ParticleScene scene(s);
    scene.world.GetClock().timeScale = 0.0f;  // the world stands still (slow motion's limit)
    scene.world.Step(3);
    EXPECT_EQ(scene.fx->Particles().size(), unscaled ? 5u : 0u);
  }
}

TEST(UiParticles, DrawsAQuadPerParticleThatFallsAndFadesAndLetsThePointerThrough) {
  eng::UiParticleSettings s = Burst(3);
  s.speed = {0.0f, 0.0f};
  s.spin = {0.0f, 0.0f};
  s.flutter = {0.0f, 0.0f};
  s.size = {20.0f, 20.0f};
  s.aspect = {1.0f, 1.0f};
  s.gravity = 1000.0f;
  s.drag = 0.0f;
  s.fadeOut = 0.5f;
  s.colors = {{1, 0, 0, 1}};
  ParticleScene scene(s);
  scene.fx->Advance(0.01f);
  ASSERT_EQ(scene.fx->Particles().size(), 3u);
  float startY = scene.fx->Particles()[0].position.y;
  EXPECT_FLOAT_EQ(startY, 960.0f);  // from the centre of the rectangle
  scene.fx->Advance(0.75f);         // three quarters of the life
  EXPECT_LT(scene.fx->Particles()[0].position.y, startY - 100.0f);

  const eng::UiDrawList& list = scene.ui->BuildDrawList();
  ASSERT_EQ(list.vertices.size(), 12u);
  EXPECT_EQ(list.indices.size(), 18u);
  // Half way through its fade: half its alpha.
  EXPECT_EQ(list.vertices[0].color, eng::PackColor({1, 0, 0, 0.5f}));
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 4; ++i) {
    lo = glm::min(lo, list.vertices[i].position);
    hi = glm::max(hi, list.vertices[i].position);
  }
  // A 20-unit square whatever its turn; on this 1:1 screen its diagonal is at most 28.3.
  EXPECT_GE(hi.x - lo.x, 20.0f - 1e-3f);
  EXPECT_LE(hi.x - lo.x, 28.3f);
  EXPECT_FALSE(scene.ui->Raycast({540, 960}));
}

// Screens wait for the confetti to end before they let it go: the shipped ones must play at
// once, on their own, and end.
TEST(UiParticles, TheShippedConfettiPlaysAtOnceAndEnds) {
  const std::string saved = eng::Resources::Root();
  eng::Resources::UnloadAll();
  eng::Resources::SetRoot(CROWDLOCK_SOURCE_ASSETS "/Resources");
  for (const char* path : {"UI/Effects/Confetti.prefab", "UI/Effects/ConfettiBurst.prefab"}) {
    SCOPED_TRACE(path);
    uitest::UiScene s;
    eng::Node* canvas = s.MakeCanvas("Screen", 0);
    eng::LogCapture log;
    eng::Ref<eng::Template> confetti = eng::Resources::Load<eng::Template>(path);
    ASSERT_TRUE(confetti);
    eng::Node* fx = eng::Clone(*confetti, canvas);
    ASSERT_TRUE(fx);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    std::vector<eng::UiParticles*> parts;
    fx->GetComponentsInChildren(parts);
    ASSERT_FALSE(parts.empty());
    s.world.Step(2);
    size_t flying = 0;
    for (auto* p : parts) flying += p->Particles().size();
    EXPECT_GT(flying, 20u);
    EXPECT_FALSE(s.ui->Raycast({540, 960}));
    auto alive = [&] {
      for (auto* p : parts)
        if (p->IsAlive()) return true;
      return false;
    };
    EXPECT_TRUE(s.world.StepUntil([&] { return !alive(); }, 60 * 8));
  }
  eng::Resources::UnloadAll();
  eng::Resources::SetRoot(saved);
}

}  // namespace
