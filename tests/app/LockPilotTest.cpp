// The autopilot's lock hands on the shipped lock templates: each kind solved through the
// pointer alone, from what the lock shows; left alone, the lock runs out; a skip taps the
// skip button once. A stand-in for the lock screen turns presses into the drag events (as the
// screen's drag area does) and steps the simple lock's zones (as its bar does).
#include <functional>

#include "app/LockPilot.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "game/locks/ElectroLockController.h"
#include "game/locks/FingerPrintLockController.h"
#include "game/locks/SimpleLockController.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

// It runs once a frame as a component. A press is sent before a release, so a frame that holds
// both still opens the drag before closing it.
class ScreenStandIn : public eng::Component {
 public:
  // Null for the electro and fingerprint locks, which then get the drag events alone.
  SimpleLockController* simple = nullptr;
  void OnFrame() override {
    eng::Input& input = eng::Input::Of(GetScene());
    if (input.PointerDown()) EventsManager::Instance().Send(EventKeys::GameDraggingStart);
    if (input.PointerUp()) EventsManager::Instance().Send(EventKeys::GameDraggingEnd);
    if (simple) simple->StepZones(GetScene().GetClock().deltaTime);
  }
};

struct LockCase {
  const char* name;
  const char* path;
  std::function<std::unique_ptr<BaseLockSettings>()> settings;
};

std::unique_ptr<BaseLockSettings> Zones(std::vector<OpenSimpleLockInfo> zones) {
  auto s = std::make_unique<SimpleLockSettings>();
  s->LockSetting = std::move(zones);
  return s;
}
// The order of `types` is the wiring the lock asks for. The looks are loaded for the three types
// whatever that order is, with paths built from the type's name, so Type2 gives
// "Locks/SocketType2On.mat" and "Locks/SocketType2Off.mat".
std::unique_ptr<BaseLockSettings> Wiring(std::vector<ConnectorType> types) {
  auto s = std::make_unique<ElectroLockSettings>();
  s->ConnectorTypes = std::move(types);
  for (ConnectorType t : {ConnectorType::Type1, ConnectorType::Type2, ConnectorType::Type3}) {
    std::string n = t == ConnectorType::Type1 ? "Type1" : t == ConnectorType::Type2 ? "Type2" : "Type3";
    ElectroLockSettingsInfo look;
    look.Type = t;
    look.ConnectedMaterial = eng::Resources::Load<eng::MaterialAsset>("Locks/Socket" + n + "On.mat");
    look.DisconnectedMaterial = eng::Resources::Load<eng::MaterialAsset>("Locks/Socket" + n + "Off.mat");
    s->Settings.push_back(look);
  }
  return s;
}
std::unique_ptr<BaseLockSettings> Code(int digits) {
  auto s = std::make_unique<FingerPrintLockSettings>();
  s->NumbersCount = digits;
  return s;
}

class LockPilotTest : public CrowdTest {
 protected:
  // The camera stands 7.5 units in front of the point where Build places the lock and looks
  // straight at it. The 540 by 960 target fixes the pixel space of the pointer, so the skip
  // rectangle used further down has to lie inside it.
  LockPilotTest() {
    world.GetOrAddSystem<eng::AnimationSystem>();
    world.GetOrAddSystem<eng::TweenSystem>();
    eng::Node* eye = world.CreateNode("Camera");
    eye->SetPosition({0, 1000, -7.5f});
    eye->LookAt({0, 1000, 0});
    auto* camera = eye->AddComponent<eng::Camera>();
    camera->SetMain(true);
    camera->SetTargetSize({540, 960});
  }

  BaseLockController* Build(const LockCase& c, float gameTime) {
    settings = c.settings();
    settings->GameTime = gameTime;
    lock = Place(c.path, {0, 1000, 0})->GetComponent<BaseLockController>();
    lock->SetSettings(*settings);
    standIn = world.CreateNode("Screen")->AddComponent<ScreenStandIn>();
    standIn->simple = dynamic_cast<SimpleLockController*>(lock);
    Steps(1);
    lock->PrepareLock();
    return lock;
  }

  // Plays until the lock ends or `frames` pass; counts the frames the pointer was down.
  void Play(app::LockPlay play, int frames, std::optional<eng::UiRect> skip = std::nullopt) {
    // The pilot asks this callback for what it may see, and `lock` is read through `this` at the
    // time of the call. The skip rectangle is copied, so it doesn't depend on the caller's
    // argument.
    app::LockPilot pilot(
        play, [this, skip](eng::Scene&) { return app::LockSight{lock, true, skip, std::nullopt}; }, nullptr);
    eng::InputInjector inject(eng::Input::Of(world));
    // The pilot's input has to go in before the step that consumes it, and the pointer is read
    // after that step. The frames of the release loop below are left out of `heldFrames`.
    for (int i = 0; i < frames && !lock->IsEnded(); ++i) {
      pilot.BeforeFrame(world, inject);
      Steps(1);
      if (eng::Input::Of(world).PointerHeld()) ++heldFrames;
    }
    for (int i = 0; i < 2; ++i) {  // the finger comes off an ended lock
      pilot.BeforeFrame(world, inject);
      Steps(1);
    }
  }

  std::unique_ptr<BaseLockSettings> settings;
  BaseLockController* lock = nullptr;
  ScreenStandIn* standIn = nullptr;
  int heldFrames = 0;
};

// The order matters: the idle test picks entries 0, 2 and 4 to get one lock of each kind, and the
// skip test uses entry 0. Put new cases where those indexes keep their kind.
const LockCase Cases[] = {
    {"simple, three zones", "Locks/SimpleLock.prefab",
     [] { return Zones({{70, 14, 0.8f}, {170, 14, 0.8f}, {290, 14, 0.8f}}); }},
    {"simple, narrow zones near both ends", "Locks/SimpleLock.prefab",
     [] { return Zones({{355, 8, 0.5f}, {8, 6, 0.5f}, {200, 5, 0.5f}}); }},
    {"electro, each socket wanting a plug placed elsewhere", "Locks/ElectroLock.prefab",
     [] { return Wiring({ConnectorType::Type2, ConnectorType::Type3, ConnectorType::Type1}); }},
    {"electro, in the plugs' own order", "Locks/ElectroLock.prefab",
     [] { return Wiring({ConnectorType::Type3, ConnectorType::Type1, ConnectorType::Type2}); }},
    {"fingerprint, three digits", "Locks/FingerPrintLock.prefab", [] { return Code(3); }},
    {"fingerprint, five digits", "Locks/FingerPrintLock.prefab", [] { return Code(5); }},
};

// The play stops after 60 * 50 = 3000 frames. At 60 frames a second that is 50 seconds, less than
// the lock's 60, so a pilot that gets stuck fails on IsEnded rather than by the lock running out.
TEST_F(LockPilotTest, SolvesEachKindThroughThePointer) {
  for (const LockCase& c : Cases) {
    SCOPED_TRACE(c.name);
    // Seeding again for each case keeps its random draws independent of the cases that ran before
    // it.
    eng::Random::SeedShared(11);
    Build(c, 60.0f);
    Play(app::LockPlay::Solve, 60 * 50);
    EXPECT_TRUE(lock->IsEnded());
    EXPECT_TRUE(lock->IsOpen());
    EXPECT_GT(lock->GameTime(), 0.0f);  // opened by the pilot, not run out
    world.DestroyNow(&lock->GetNode());
    world.DestroyNow(&standIn->GetNode());
  }
}

TEST_F(LockPilotTest, LeftAloneTheLockRunsOutWithoutATouch) {
  for (const LockCase& c : {Cases[0], Cases[2], Cases[4]}) {
    SCOPED_TRACE(c.name);
    // Play adds to this count and doesn't clear it, so it starts from zero for each lock.
    heldFrames = 0;
    Build(c, 1.0f);
    Play(app::LockPlay::Idle, 200);
    EXPECT_TRUE(lock->IsEnded());
    EXPECT_FALSE(lock->IsOpen());
    EXPECT_EQ(heldFrames, 0);
    world.DestroyNow(&lock->GetNode());
    world.DestroyNow(&standIn->GetNode());
  }
}

// The loop is written out here because Play counts held frames but doesn't keep where the presses
// landed. The one press must hit the middle of the rectangle, (270, 90). The lock has 1.5 seconds
// and the loop allows 150 frames, or 2.5 seconds at 60 a second, so there is time for it to run
// out.
TEST_F(LockPilotTest, ASkipTapsTheSkipButtonOnceAndSolvesNothing) {
  Build(Cases[0], 1.5f);
  eng::UiRect skip{{220, 60}, {320, 120}};
  std::vector<glm::vec2> presses;
  app::LockPilot pilot(
      app::LockPlay::Skip, [&](eng::Scene&) { return app::LockSight{lock, true, skip, std::nullopt}; }, nullptr);
  eng::InputInjector inject(eng::Input::Of(world));
  for (int i = 0; i < 150 && !lock->IsEnded(); ++i) {
    pilot.BeforeFrame(world, inject);
    Steps(1);
    if (eng::Input::Of(world).PointerDown()) presses.push_back(eng::Input::Of(world).PointerPosition());
  }
  ASSERT_EQ(presses.size(), 1u);  // no video came, so the lock runs out
  EXPECT_EQ(presses[0], skip.Center());
  EXPECT_FALSE(lock->IsOpen());
}

}  // namespace
}  // namespace game::testing
