// Frame cost of the shipped character template in a crowd: members made from
// Characters/Character.prefab (a main capsule over eleven kinematic bones, an animator
// running its run clip, the crowd-following mover) copy a crowd that circles on a plane.
// One frame is one physics step plus one animation update. Figures go in bench/results.md.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CrowdFollowSource.h"
#include "game/core/LayerUtills.h"

namespace {

constexpr float Step = 0.02f;

// A crowd walking in a wide circle with the finger down.
class CirclingCrowd : public eng::Component, public game::ICrowdFollowSource {
 public:
  void OnPhysicsStep() override { _angle += 0.01f; }
  glm::vec3 MainPointVelocity() const override { return {3.0f * std::cos(_angle), 0.0f, 3.0f * std::sin(_angle)}; }
  float MainPointSpeed() const override { return 3.0f; }
  glm::vec3 MainPointPosition() const override { return GetNode().Position(); }
  float RadiusZoneCharacters() const override { return 1000.0f; }
  float VerticalAxis() const override { return 1.0f; }
  eng::Event<>& OnDraggingEnd() override { return _end; }

 private:
  float _angle = 0.0f;
  eng::Event<> _end;
};

void CrowdOfTemplates(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  eng::PhysicsSettings::LoadProject();
  const int count = static_cast<int>(state.range(0));
  {
    eng::Scene scene;
    scene.GetClock().fixedStep = Step;
    scene.GetOrAddSystem<eng::PhysicsWorld>();
    scene.GetOrAddSystem<eng::AnimationSystem>();
    eng::Node* ground = scene.CreateNode("Ground");
    ground->SetLayer(game::GameLayers::Ground);
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->SetSize({400, 1, 400});
    eng::Node* crowd = scene.CreateNode("Crowd");
    game::CrowdFollowLink::SetCurrent(crowd->AddComponent<CirclingCrowd>());

    auto templ = eng::Resources::Load<eng::Template>("Characters/Character.prefab");
    if (!templ) {
      state.SkipWithError("Characters/Character.prefab did not load");
      return;
    }
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
      glm::vec3 at{static_cast<float>(i % side) * 0.9f, 0.0f, static_cast<float>(i / side) * 0.9f};
      eng::Node* node = eng::Clone(*templ, nullptr, at, glm::quat(1, 0, 0, 0));
      auto* character = node->GetComponent<game::CharacterBase>();
      character->SetStartCharacterTeam(game::CharacterTeam::Player);
      character->Initialize();
    }
    scene.Step(20, Step);  // settle on the ground, start running

    for (auto _ : state) scene.Step(Step);
    state.counters["us_per_character"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    game::CrowdFollowLink::SetCurrent(nullptr);
  }
  eng::Resources::UnloadAll();
}
BENCHMARK(CrowdOfTemplates)->Arg(25)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
