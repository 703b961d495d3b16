// The lock runner and the simple lock, on the shipped templates: a lock door starts its lock
// once, the countdown fails it with its lose type, a skip opens the door at once, and the pick's
// zones fill, drain and open; the mends for start angles, missing pins and turns across the back.
#include "engine/anim/AnimationSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "engine/platform/Random.h"
#include "engine/scene/Node.h"
#include "game/levels/LevelBase.h"
#include "game/locks/LockController.h"
#include "game/locks/LockPresenter.h"
#include "game/locks/LockScreens.h"
#include "game/locks/LockTriggers.h"
#include "game/locks/SimpleLockController.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

class LockTest : public CrowdTest {
 protected:
  LockTest() { world.GetOrAddSystem<eng::AnimationSystem>(); }

  LevelBase* StartLevel() {
    locks = Place("Locks/LockController.prefab", {0, 0, 0})->GetComponent<LockController>();
    levelBase = level->AddComponent<LevelBase>();
    levelBase->SetContent(crowd, nullptr);
    levelBase->SetLockController(locks);
    finished = levelBase->OnLevelFinished.Add([this](bool win, std::string type) {
      results.push_back(std::string(win ? "win:" : "lose:") + type);
    });
    {
      eng::LogCapture quiet;  // no camera in these levels
      levelBase->Initialize();
    }
    levelBase->StartMatch();
    Steps(2);
    return levelBase;
  }
  void Walk(CharacterBase* c, glm::vec3 at) {
    c->GetNode().SetPosition(at);
    Steps(2);
  }
  OpenDoorTrigger* DoorOf(eng::Node* door) { return door->FindChild("Trigger")->GetComponent<OpenDoorTrigger>(); }
  SimpleLockController* Lock() { return dynamic_cast<SimpleLockController*>(locks->CurrentLockController()); }

  LockController* locks = nullptr;
  LevelBase* levelBase = nullptr;
  std::vector<std::string> results;
  eng::Subscription finished;
};

TEST_F(LockTest, ALockDoorStartsItsLockOnceAndACountdownRunningOutLosesWithTheLocksType) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, -40}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {12, 0, -40}, CharacterTeam::Player);
  eng::Node* door = Place("Locks/SimpleLockDoor.prefab", {0, 0, 0});
  auto* trigger = door->FindChild("Trigger")->GetComponent<OpenSimpleLockTrigger>();
  trigger->Settings().GameTime = 0.5f;
  StartLevel();
  Walk(a, {0, 0, -1.6f});
  ASSERT_TRUE(Lock());
  SimpleLockController* lock = Lock();
  EXPECT_TRUE(locks->IsRunning());
  EXPECT_NEAR(lock->GetNode().Position().y, LockController::LockHeight, 1e-3f);
  EXPECT_TRUE(lock->IsTimerActive());  // no tutorial asked for: the countdown runs at once
  EXPECT_EQ(lock->LockInfos().size(), 3u);

  Walk(b, {0.5f, 0, -1.6f});  // a second member at the door starts nothing
  EXPECT_EQ(locks->CurrentLockController(), lock);

  std::vector<float> ticks;
  auto tick = lock->GameTimeChangedEvent.Add([&](float left) { ticks.push_back(left); });
  Steps(30);  // 0.6 s: the countdown is out
  EXPECT_TRUE(lock->IsEnded());
  EXPECT_FALSE(lock->IsOpen());
  EXPECT_FALSE(ticks.empty());
  EXPECT_LE(ticks.back(), 0.0f);
  EXPECT_TRUE(results.empty());  // the finish screen shows for a second first

  Steps(55);
  EXPECT_EQ(results, std::vector<std::string>{"lose:simple_lock_lose"});
  EXPECT_FALSE(DoorOf(door)->IsOpened());
  EXPECT_EQ(sounds.back(), "door_locked");
  EXPECT_FALSE(locks->IsRunning());
  Steps(1);
  EXPECT_EQ(locks->CurrentLockController(), nullptr);  // the lock object is gone
}

TEST_F(LockTest, ASkipOpensTheDoorAtOnceAndALaterEndChangesNothing) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, -40}, CharacterTeam::Player);
  eng::Node* door = Place("Locks/SimpleLockDoor.prefab", {0, 0, 0});
  StartLevel();
  Walk(a, {0, 0, -1.6f});
  ASSERT_TRUE(Lock());
  std::vector<std::string> ends;
  auto end = Lock()->OpenLockEvent.Add([&](bool open, bool skipped) {
    ends.push_back(std::string(open ? "open" : "shut") + (skipped ? "+skip" : ""));
  });
  locks->SkipCurrentLock();
  Lock()->EndGame(false, false);  // a countdown that would fail afterwards
  EXPECT_EQ(ends, std::vector<std::string>{"open+skip"});
  EXPECT_TRUE(DoorOf(door)->IsOpened());  // skipped: no finish screen, no wait
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(locks->IsRunning());
}

TEST_F(LockTest, AFailedLockCannotBeSkippedIntoAnOpenDoor) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, -40}, CharacterTeam::Player);
  eng::Node* door = Place("Locks/SimpleLockDoor.prefab", {0, 0, 0});
  door->FindChild("Trigger")->GetComponent<OpenSimpleLockTrigger>()->Settings().GameTime = 0.0f;
  StartLevel();
  Walk(a, {0, 0, -1.6f});
  ASSERT_TRUE(Lock());
  Steps(1);  // a countdown of 0 fails on the first frame
  EXPECT_TRUE(Lock()->IsEnded());
  locks->SkipCurrentLock();  // the video answered late
  Steps(60);
  EXPECT_FALSE(DoorOf(door)->IsOpened());
  EXPECT_EQ(results, std::vector<std::string>{"lose:simple_lock_lose"});
}

TEST_F(LockTest, ALocksTutorialComesBeforeItsFirstPlayOnlyUntilThePlayerClosesIt) {
  // The screens stand in: the tutorial is recorded and closed by hand.
  std::vector<std::function<void()>> tutorials;
  LockPresenter& presenter = LockPresenter::Current();
  presenter.ShowTutorial = [&](TutorialType type, std::function<void()> onClosed) {
    EXPECT_EQ(type, TutorialType::OpenSimpleLock);
    tutorials.push_back(std::move(onClosed));
  };
  struct Restore {
    LockPresenter& presenter;
    ~Restore() { presenter.ShowTutorial = nullptr; }
  } restore{presenter};
  const std::string key = BaseLockController::TutorialSeenKey(TutorialType::OpenSimpleLock);
  EXPECT_EQ(key, "lock_tutorial_seen_OpenSimpleLock");

  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, -40}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {12, 0, -40}, CharacterTeam::Player);
  eng::Node* first = Place("Locks/SimpleLockDoor.prefab", {0, 0, 0});
  eng::Node* second = Place("Locks/SimpleLockDoor.prefab", {20, 0, 0});
  for (eng::Node* door : {first, second})
    door->FindChild("Trigger")->GetComponent<OpenSimpleLockTrigger>()->Settings().IsTutorial = true;
  StartLevel();

  Walk(a, {0, 0, -1.6f});
  ASSERT_TRUE(Lock());
  ASSERT_EQ(tutorials.size(), 1u);
  EXPECT_FALSE(Lock()->IsTimerActive());  // the countdown waits for the tutorial
  EXPECT_FALSE(eng::SaveStore::Shared().Load<bool>(key, false));
  tutorials[0]();
  EXPECT_TRUE(Lock()->IsTimerActive());
  EXPECT_TRUE(eng::SaveStore::Shared().Load<bool>(key, false));
  locks->SkipCurrentLock();
  Steps(2);

  // The next lock of the kind (as on a replay of the level) goes straight to its countdown.
  Walk(b, {20, 0, -1.6f});
  ASSERT_TRUE(Lock());
  EXPECT_EQ(tutorials.size(), 1u);
  EXPECT_TRUE(Lock()->IsTimerActive());
}

TEST_F(LockTest, OpeningEveryZoneOpensTheLockAndTheDoor) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, -40}, CharacterTeam::Player);
  eng::Node* door = Place("Locks/SimpleLockDoor.prefab", {0, 0, 0});
  StartLevel();
  Walk(a, {0, 0, -1.6f});
  SimpleLockController* lock = Lock();
  ASSERT_TRUE(lock);
  impacts.clear();
  for (const OpenSimpleLockInfo& opening : std::vector<OpenSimpleLockInfo>(lock->StartLockInfos())) {
    lock->TurnPick(opening.OpeningAngle - lock->CurrentAngle());
    for (int i = 0; i < 45 && !lock->IsEnded(); ++i) {
      lock->StepZones(0.02f);
      Steps(1);
    }
  }
  EXPECT_TRUE(lock->IsOpen());
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "opened_pin"), 3);
  EXPECT_EQ(std::count(impacts.begin(), impacts.end(), HapticSettings::Instance().SimpleLockProgressComplete()), 3);
  Steps(60);
  EXPECT_TRUE(DoorOf(door)->IsOpened());
  EXPECT_TRUE(results.empty());
}

TEST_F(LockTest, TheBarsZoneFillRisesWhileThePickStaysInItsZone) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, -40}, CharacterTeam::Player);
  Place("Locks/SimpleLockDoor.prefab", {0, 0, 0});
  StartLevel();
  Walk(a, {0, 0, -1.6f});
  SimpleLockController* lock = Lock();
  ASSERT_TRUE(lock);
  // The shipped screen's zone template draws its fill over a dark backing.
  eng::Node* screen = Place("Locks/SimpleLockScreen.prefab", {0, 0, 0});
  auto* bar = screen->GetComponentInChildren<ProgressBarUiController>();
  ASSERT_TRUE(bar);
  bar->Show();
  lock->TurnPick(lock->StartLockInfos()[0].OpeningAngle - lock->CurrentAngle());
  Steps(15);
  std::vector<eng::Image*> images;
  screen->FindChild("Bar")->GetComponentsInChildren(images);
  std::vector<float> fills;
  for (eng::Image* image : images)
    if (image->Type() == eng::ImageType::Filled) fills.push_back(image->FillAmount());
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_GT(fills[0], 0.1f);
  EXPECT_EQ(fills[1], 0.0f);
  EXPECT_EQ(fills[2], 0.0f);
  bar->Hide();
}

// The zones alone: a lock object built in code with one pin per zone.
class SimpleLockZones : public CrowdTest {
 protected:
  SimpleLockController* Build(std::vector<OpenSimpleLockInfo> zones, int pins) {
    settings.LockSetting = std::move(zones);
    eng::Node* node = world.CreateNode("Lock", level);
    lock = node->AddComponent<SimpleLockController>();
    lock->SetPick(world.CreateNode("Pick", node));
    std::vector<eng::Ref<eng::Node>> list;
    for (int i = 0; i < pins; ++i) list.emplace_back(world.CreateNode("Pin" + std::to_string(i), node));
    lock->SetPins(list);
    lock->SetSettings(settings);
    Steps(1);  // first frame: start angle drawn
    return lock;
  }
  float Pin(int i) { return lock->GetNode().FindChild("Pin" + std::to_string(i))->LocalPosition().y; }

  SimpleLockSettings settings;
  SimpleLockController* lock = nullptr;
};

TEST_F(SimpleLockZones, FillDrainAndOverlap) {
  Build({{100, 10, 1.0f}, {105, 10, 1.0f}, {350, 20, 1.0f}}, 3);
  lock->PrepareLock();
  lock->TurnPick(102 - lock->CurrentAngle());
  for (int i = 0; i < 25; ++i) lock->StepZones(0.02f);  // 0.5 s inside both overlapping zones
  EXPECT_NEAR(lock->LockInfos()[0].OpenTime, 0.5f, 1e-4f);
  EXPECT_NEAR(lock->LockInfos()[1].OpenTime, 0.5f, 1e-4f);
  EXPECT_NEAR(lock->LockInfos()[2].OpenTime, 1.0f, 1e-4f);
  Steps(1);
  EXPECT_NEAR(Pin(0), 0.5f, 1e-3f);  // half way up with half the time

  lock->TurnPick(5 - lock->CurrentAngle());  // just past 0: not in the zone at 350 (the bar is not circular)
  for (int i = 0; i < 10; ++i) lock->StepZones(0.02f);
  EXPECT_NEAR(lock->LockInfos()[0].OpenTime, 0.7f, 1e-4f);  // drains at the rate it filled
  EXPECT_NEAR(lock->LockInfos()[2].OpenTime, 1.0f, 1e-4f);
  for (int i = 0; i < 40; ++i) lock->StepZones(0.02f);
  EXPECT_NEAR(lock->LockInfos()[0].OpenTime, 1.0f, 1e-4f);  // never above what is needed
  Steps(1);
  EXPECT_NEAR(Pin(0), 0.0f, 1e-3f);

  lock->TurnPick(345 - lock->CurrentAngle());
  EXPECT_TRUE(lock->StepZones(0.02f));
  EXPECT_LT(lock->LockInfos()[2].OpenTime, 1.0f);
}

TEST_F(SimpleLockZones, AnEmptyLockOpensOnTheFirstFrameOfItsCountdown) {
  Build({}, 0);
  Steps(2);
  EXPECT_FALSE(lock->IsEnded());  // no countdown yet
  lock->PrepareLock();
  Steps(1);
  EXPECT_TRUE(lock->IsOpen());
}

TEST_F(SimpleLockZones, TheStartIsNeverInAZoneAndZonesCoveringEveryDegreeAreReported) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    eng::Random::SeedShared(seed);
    Build({{10, 10, 1}, {200, 150, 1}}, 2);  // leaves 21..49 and 351..359; the edges 20, 50, 350 are inside
    float start = lock->CurrentAngle();
    EXPECT_TRUE((start >= 21.0f && start <= 49.0f) || start >= 351.0f) << "seed " << seed << ": " << start;
    world.DestroyNow(&lock->GetNode());
  }
  eng::LogCapture log;
  Build({{180, 180, 1}}, 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "cover every degree"));
  EXPECT_FLOAT_EQ(lock->CurrentAngle(), 0.0f);
}

TEST_F(SimpleLockZones, FewerPinsThanZonesAreReportedAndStillOpen) {
  eng::LogCapture log;
  Build({{60, 10, 0.1f}, {200, 10, 0.1f}}, 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "1 pins for 2 zones"));
  lock->PrepareLock();
  for (float angle : {60.0f, 200.0f}) {
    lock->TurnPick(angle - lock->CurrentAngle());
    for (int i = 0; i < 10; ++i) {
      lock->StepZones(0.02f);
      Steps(1);
    }
  }
  EXPECT_TRUE(lock->IsOpen());
}

TEST_F(SimpleLockZones, CirclingTheFingerTurnsThePickSmoothlyAcrossTheBackOfTheCircle) {
  eng::Node* eye = world.CreateNode("Camera");
  eye->SetPosition({0, 0, -8});
  eye->LookAt({0, 0, 0});
  auto* camera = eye->AddComponent<eng::Camera>();
  camera->SetMain(true);
  camera->SetTargetSize({540, 960});
  Build({{300, 5, 10}}, 1);
  lock->SetSensitivity(0.5f);  // at 1 a whole turn's jump would hide in the angle's wrap
  lock->PrepareLock();
  std::vector<float> angles{lock->CurrentAngle()};
  auto turned = lock->ChangeAngleEvent.Add([&](float a) { angles.push_back(a); });
  glm::vec2 centre(camera->WorldToScreenPoint({0, 0, 0}));
  auto finger = [&](float degrees) {
    return centre + 150.0f * glm::vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
  };
  auto& pointer = eng::Input::Of(world);
  pointer.Inject().PointerDown(finger(0));
  Steps(1);
  EventsManager::Instance().Send(EventKeys::GameDraggingStart);
  for (int step = 1; step <= 72; ++step) {  // two whole circles, 10 degrees a frame
    pointer.Inject().PointerMove(finger(10.0f * float(step)));
    Steps(1);
  }
  float total = 0.0f;
  for (size_t i = 1; i < angles.size(); ++i) {
    float d = std::remainder(angles[i] - angles[i - 1], 360.0f);
    EXPECT_LE(std::fabs(d), 5.5f) << "frame " << i;
    total += d;
  }
  EXPECT_NEAR(std::fabs(total), 360.0f, 6.0f);  // two circles of the finger, one of the pick
}

}  // namespace
}  // namespace game::testing
