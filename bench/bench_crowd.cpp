// The crowd's cost per frame as it grows: the shipped crowd template dragged forward at full
// speed, every member's mover copying the main point, their bodies in the physics world, the
// recruit ring and the unrecruit sphere overlapping them, and a row of free characters along
// the way to recruit. Members start in a square grid; a big start crowd spills out of the
// start-size unrecruit sphere and loses some (the "members" counter is the count at the end).
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/characters/AnimatorControllerBase.h"
#include "game/characters/CharacterCollisionController.h"
#include "game/characters/CollisionEntity.h"
#include "game/characters/CrowdFollowSource.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/PlayerMovementController.h"
#include "game/characters/RagdollControllerBase.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "game/core/LayerUtills.h"
#include "game/core/SingletonSupport.h"
#include "game/crowd/CrowdController.h"

namespace {

constexpr float Step = 0.02f;

// A member as the levels place it: a clone of the shipped crowd figure.
game::CustomCharacter* MakeCharacter(eng::Template& figure, eng::Node* parent, glm::vec3 at, game::CharacterTeam team) {
  eng::Node* node = eng::Clone(figure, parent, at, glm::quat(1, 0, 0, 0));
  auto* character = node->GetComponent<game::CustomCharacter>();
  character->SetStartCharacterTeam(team);
  return character;
}

void CrowdRunning(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  const int members = static_cast<int>(state.range(0));
  // The crowd template names the project's own layers.
  eng::PhysicsSettings::LoadProject();
  {
    eng::Scene scene;
    scene.GetClock().fixedStep = Step;
    scene.GetOrAddSystem<eng::PhysicsWorld>();
    eng::Node* level = scene.CreateNode("Level");
    eng::Node* ground = scene.CreateNode("Ground", level);
    ground->SetLayer(game::GameLayers::Ground);
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->SetSize({400, 1, 4000});

    auto crowdTemplate = eng::Resources::Load<eng::Template>("Crowd/Crowd.prefab");
    auto figure = eng::Resources::Load<eng::Template>("Characters/Character.prefab");
    if (!crowdTemplate || !figure) {
      state.SkipWithError("the shipped crowd or character template did not load");
      return;
    }
    auto* crowd = eng::Clone(*crowdTemplate, level)->GetComponent<game::CrowdController>();
    std::vector<game::CustomCharacter*> characters;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(members))));
    for (int i = 0; i < members; ++i)
      characters.push_back(MakeCharacter(*figure, level, {0.7f * (i % side - side / 2), 0, 0.7f * (i / side - side / 2)},
                                         game::CharacterTeam::Player));
    // Free characters to recruit along the way, one every 4 units.
    for (int i = 0; i < 20; ++i)
      characters.push_back(MakeCharacter(*figure, level, {(i % 2) ? 1.5f : -1.5f, 0, 8.0f + 4.0f * i},
                                         game::CharacterTeam::None));
    for (auto* c : characters) c->Initialize();
    crowd->Initialize();

    eng::InputInjector(eng::Input::Of(scene)).PointerDown({270, 300});
    scene.Step(Step);
    game::EventsManager::Instance().Send(game::EventKeys::GameDraggingStart);
    scene.Step(50, Step);  // running; the members keep up
    for (auto _ : state) scene.Step(Step);
    state.counters["members"] = static_cast<double>(crowd->MembersCount());
    state.counters["per_member"] =
        benchmark::Counter(static_cast<double>(crowd->MembersCount()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    game::CrowdFollowLink::SetCurrent(nullptr);
    game::SingletonRegistry::ResetAll();
  }
  eng::Resources::UnloadAll();
}

BENCHMARK(CrowdRunning)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
