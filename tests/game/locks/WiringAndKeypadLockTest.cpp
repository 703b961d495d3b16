// The electro and fingerprint locks on their shipped templates, played through the pointer as a
// player would: plugs dragged into sockets, the scanner dragged over printed keys, keys tapped.
#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/scene/Node.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "game/locks/ElectroLockController.h"
#include "game/locks/FingerPrintLockController.h"
#include "game/locks/LockController.h"
#include "game/locks/LockScreens.h"
#include "game/ui/UiTexts.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

class LockPlay : public CrowdTest {
 protected:
  LockPlay() {
    world.GetOrAddSystem<eng::AnimationSystem>();
    world.GetOrAddSystem<eng::TweenSystem>();
    eng::Node* eye = world.CreateNode("Camera");
    eye->SetPosition({0, 1000, -7.5f});
    eye->LookAt({0, 1000, 0});
    camera = eye->AddComponent<eng::Camera>();
    camera->SetMain(true);
    camera->SetTargetSize({540, 960});
  }
  template <class T>
  T* Build(const std::string& path, const BaseLockSettings& settings) {
    eng::Node* node = Place(path, {0, 1000, 0});
    T* lock = node->GetComponent<T>();
    lock->SetSettings(settings);
    Steps(1);
    lock->PrepareLock();
    return lock;
  }
  glm::vec2 ScreenOf(eng::Node* node) const { return glm::vec2(camera->WorldToScreenPoint(node->Position())); }
  // A finger put down at `from`, slid to `to` over `steps` frames, and (optionally) lifted.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 20, bool lift = true, int holdFrames = 0) {
    auto& pointer = eng::Input::Of(world);
    pointer.Inject().PointerDown(from);
    Steps(1);
    EventsManager::Instance().Send(EventKeys::GameDraggingStart);
    for (int i = 1; i <= steps; ++i) {
      pointer.Inject().PointerMove(from + (to - from) * (float(i) / float(steps)));
      Steps(1);
    }
    Steps(holdFrames);
    if (!lift) return;
    pointer.Inject().PointerUp(to);
    EventsManager::Instance().Send(EventKeys::GameDraggingEnd);
    Steps(15);  // the snap
  }
  void Tap(eng::Node* key) {
    glm::vec2 at(camera->WorldToScreenPoint(key->FindChild("Cap")->Position()));
    eng::Input::Of(world).Inject().PointerDown(at);
    Steps(1);
    eng::Input::Of(world).Inject().PointerUp(at);
    Steps(12);  // the key's release
  }

  eng::Camera* camera = nullptr;
};

ElectroLockSettings Wiring(std::vector<ConnectorType> types) {
  ElectroLockSettings settings;
  settings.GameTime = 60;
  settings.ConnectorTypes = std::move(types);
  return settings;
}

TEST_F(LockPlay, PlugsDraggedIntoTheirSocketsSnapLightAndOpenTheLock) {
  // Plugs, top to bottom: Type3, Type1, Type2.
  ElectroLockSettings settings = Wiring({ConnectorType::Type1, ConnectorType::Type2, ConnectorType::Type3});
  auto* lock = Build<ElectroLockController>("Locks/ElectroLock.prefab", settings);
  // The template's state read-out shows what the lock writes.
  eng::Text* state = lock->GetNode().FindChild("State/Text")->GetComponent<eng::Text>();
  ASSERT_TRUE(state);
  EXPECT_EQ(lock->StateText(), "LOCKED");
  EXPECT_EQ(state->GetText(), "LOCKED");
  auto plug = [&](int i) { return &lock->Plugs()[size_t(i)]->GetNode(); };
  auto socket = [&](int i) { return lock->Sockets()[size_t(i)].Get(); };

  // The Type3 plug into socket 1 (wants Type1): it snaps in but lights nothing.
  Drag(ScreenOf(plug(0)), ScreenOf(&socket(0)->GetNode()));
  EXPECT_EQ(socket(0)->CurrentConnector(), lock->Plugs()[0].Get());
  EXPECT_FALSE(socket(0)->CorrectlyConnected());
  EXPECT_EQ(lock->LitCount(), 0);
  EXPECT_NEAR(glm::distance(plug(0)->Position(), socket(0)->GetNode().FindChild("Point")->Position()), 0.0f, 0.05f);

  // A second plug against the full socket does not snap; it lies on top until taken away.
  glm::vec2 rest = ScreenOf(plug(1));
  Drag(rest, ScreenOf(&socket(0)->GetNode()));
  EXPECT_EQ(socket(0)->CurrentConnector(), lock->Plugs()[0].Get());
  EXPECT_FALSE(lock->Plugs()[1]->CorrectlyConnected());
  Drag(ScreenOf(plug(1)), rest);

  // Pull the wrong plug out; then wire all three right.
  Drag(ScreenOf(plug(0)), ScreenOf(plug(0)) + glm::vec2(-200, 0));  // toward the middle
  EXPECT_EQ(socket(0)->CurrentConnector(), nullptr);
  Drag(ScreenOf(plug(1)), ScreenOf(&socket(0)->GetNode()));  // Type1
  EXPECT_TRUE(socket(0)->CorrectlyConnected());
  EXPECT_EQ(lock->LitCount(), 1);
  Drag(ScreenOf(plug(2)), ScreenOf(&socket(1)->GetNode()));  // Type2
  EXPECT_FALSE(lock->IsEnded());
  Drag(ScreenOf(plug(0)), ScreenOf(&socket(2)->GetNode()));  // Type3
  EXPECT_EQ(lock->LitCount(), 3);
  EXPECT_TRUE(lock->IsOpen());
  EXPECT_EQ(lock->StateText(), "OPEN");
  EXPECT_EQ(state->GetText(), "OPEN");
}

TEST_F(LockPlay, TheElectroStateTextComesFromTheLanguageTable) {
  UiTexts::SetLookup([](std::string_view key) -> std::string {
    if (key == "lock.electro.locked") return "ZAKRYTO";
    if (key == "lock.electro.open") return "OTKRYTO";
    return "";
  });
  struct Restore {
    ~Restore() { UiTexts::SetLookup(nullptr); }
  } restore;
  ElectroLockSettings settings = Wiring({ConnectorType::Type1, ConnectorType::Type2, ConnectorType::Type3});
  auto* lock = Build<ElectroLockController>("Locks/ElectroLock.prefab", settings);
  eng::Text* state = lock->GetNode().FindChild("State/Text")->GetComponent<eng::Text>();
  EXPECT_EQ(state->GetText(), "ZAKRYTO");
  // Every plug put straight into the socket of its type.
  for (size_t i = 0; i < lock->Plugs().size(); ++i) {
    Connector* plug = lock->Plugs()[i].Get();
    for (const auto& socket : lock->Sockets())
      if (socket->Type() == plug->Type()) plug->GetNode().SetPosition(socket->GetNode().Position());
  }
  Steps(20);
  EXPECT_TRUE(lock->IsOpen());
  EXPECT_EQ(state->GetText(), "OTKRYTO");
}

TEST_F(LockPlay, ADragOffAPlugMovesNothingAndAPlugStaysInsideItsArea) {
  ElectroLockSettings settings = Wiring({ConnectorType::Type1, ConnectorType::Type2, ConnectorType::Type3});
  auto* lock = Build<ElectroLockController>("Locks/ElectroLock.prefab", settings);
  std::vector<glm::vec3> before;
  for (auto& p : lock->Plugs()) before.push_back(p->GetNode().Position());
  Drag({270, 40}, {100, 40});  // starts on nothing
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(lock->Plugs()[i]->GetNode().Position(), before[i]);

  eng::Node* plug = &lock->Plugs()[0]->GetNode();
  Drag(ScreenOf(plug), ScreenOf(plug) + glm::vec2(-2000, 0), 40);  // far off the lock's left edge
  EXPECT_GT(plug->Position().x, -1.6f);  // stopped at the edge of its area
  EXPECT_LT(plug->Position().x, before[0].x);  // after following the finger to the left
}

TEST_F(LockPlay, FewerSocketTypesThanSocketsAreReported) {
  eng::LogCapture log;
  Build<ElectroLockController>("Locks/ElectroLock.prefab", Wiring({ConnectorType::Type1}));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "3 sockets but its door names 1 types"));
}

class FingerPrintPlay : public LockPlay {
 protected:
  FingerPrintLockController* Keypad(int digits, uint64_t seed = 7) {
    eng::Random::SeedShared(seed);
    settings.GameTime = 60;
    settings.NumbersCount = digits;
    return Build<FingerPrintLockController>("Locks/FingerPrintLock.prefab", settings);
  }
  eng::Node* KeyOf(FingerPrintLockController* lock, char digit) {
    return &lock->Buttons()[size_t(digit - '1')]->GetNode();
  }
  // Slides the scanner from its rest onto each printed key in turn and holds it there.
  void ScanAll(FingerPrintLockController* lock) {
    for (char digit : lock->CurrentCode()) {
      glm::vec2 from(camera->WorldToScreenPoint(lock->Finder()->GetNode().Position()));
      Drag(from, glm::vec2(camera->WorldToScreenPoint(KeyOf(lock, digit)->Position())), 15, true, 50);
    }
  }
  FingerPrintLockSettings settings;
};

TEST_F(FingerPrintPlay, ScanningReadsThePrintsIntoTheirCellsThenTheRightCodeOpens) {
  auto* lock = Keypad(3);
  ASSERT_EQ(lock->CurrentCode().size(), 3u);
  EXPECT_EQ(lock->CodeShown(), "___");
  int printed = 0;
  for (auto& key : lock->Buttons()) printed += key->IsTargetButton();
  EXPECT_EQ(printed, 3);
  int found = 0;
  auto sub = lock->OnPrintsFound.Add([&] { ++found; });

  ScanAll(lock);
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(lock->PrintsFound());
  std::string hints;
  for (auto& cell : lock->Hints()) hints += cell->Shown();
  EXPECT_EQ(hints, lock->CurrentCode());  // digits shown in the code's order
  for (auto& key : lock->Buttons()) EXPECT_FALSE(key->IsTargetButton());

  for (char digit : lock->CurrentCode()) Tap(KeyOf(lock, digit));
  EXPECT_EQ(lock->CodeShown(), lock->CurrentCode());
  Tap(KeyOf(lock, '9'));  // a full entry takes no more digits
  EXPECT_EQ(lock->EnteredCode(), lock->CurrentCode());
  Tap(&lock->EnterButton()->GetNode());
  EXPECT_TRUE(lock->IsOpen());
}

TEST_F(FingerPrintPlay, LeavingAKeyBreaksTheScanAndKeysIgnorePressesUntilThePrintsAreRead) {
  auto* lock = Keypad(2);
  eng::Node* first = KeyOf(lock, lock->CurrentCode()[0]);
  glm::vec2 from(camera->WorldToScreenPoint(lock->Finder()->GetNode().Position()));
  glm::vec2 on(camera->WorldToScreenPoint(first->Position()));
  Drag(from, on, 15, false, 12);  // held for less than the scan time
  EXPECT_TRUE(lock->Finder()->IsScanning());
  auto& pointer = eng::Input::Of(world);
  pointer.Inject().PointerMove(on + glm::vec2(0, 400));  // slid off
  Steps(20);
  EXPECT_FALSE(lock->Finder()->IsScanning());
  EXPECT_TRUE(lock->Hints()[0]->IsDefault());
  pointer.Inject().PointerUp(on + glm::vec2(0, 400));
  EventsManager::Instance().Send(EventKeys::GameDraggingEnd);
  Steps(10);
  Tap(first);
  EXPECT_EQ(lock->EnteredCode(), "");  // keys do not take presses yet
}

TEST_F(FingerPrintPlay, AWrongCodeShakesPausesTheCountdownAndClears) {
  auto* lock = Keypad(2);
  ScanAll(lock);
  ASSERT_TRUE(lock->PrintsFound());
  Tap(KeyOf(lock, lock->CurrentCode()[1]));
  Tap(&lock->EnterButton()->GetNode());  // incomplete: wrong
  EXPECT_TRUE(lock->IsWrongPause());
  EXPECT_FALSE(lock->IsTimerActive());
  float left = lock->GameTime();
  Steps(40);
  EXPECT_FLOAT_EQ(lock->GameTime(), left);  // frozen
  Steps(50);
  EXPECT_FALSE(lock->IsWrongPause());
  EXPECT_TRUE(lock->IsTimerActive());
  EXPECT_EQ(lock->EnteredCode(), "");
  Tap(KeyOf(lock, lock->CurrentCode()[0]));
  Tap(&lock->RemoveButton()->GetNode());
  EXPECT_EQ(lock->EnteredCode(), "");
  EXPECT_FALSE(lock->IsEnded());
}

TEST_F(FingerPrintPlay, TheWrongCodePauseEndsWithTheLock) {
  auto* lock = Keypad(1);
  ScanAll(lock);
  Tap(&lock->EnterButton()->GetNode());
  ASSERT_TRUE(lock->IsWrongPause());
  lock->EndGame(false, false);
  Steps(100);
  EXPECT_FALSE(lock->IsTimerActive());  // the pause did not restart an ended lock's countdown
}

TEST_F(FingerPrintPlay, CodesLongerThanTheKeysAreCutAndACodeOfNoDigitsOpensAtOnce) {
  {
    eng::LogCapture log;
    auto* lock = Keypad(12);
    EXPECT_EQ(lock->CurrentCode().size(), 9u);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "code of 12 digits but has 9 keys"));
    std::string sorted = lock->CurrentCode();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "123456789");  // distinct digits
  }
  auto* empty = Keypad(0);
  Steps(1);
  EXPECT_TRUE(empty->IsOpen());
}

// The tap hint on the shipped fingerprint screen, over a lock the level's runner started.
class TapHint : public FingerPrintPlay {
 protected:
  FingerPrintLockController* Start(int digits) {
    eng::Random::SeedShared(11);
    settings.GameTime = 600;
    settings.NumbersCount = digits;
    runner = Place("Locks/LockController.prefab", {0, 0, 0})->GetComponent<LockController>();
    runner->OpeningFingerPrintLock([](bool) {}, settings);
    auto* lock = dynamic_cast<FingerPrintLockController*>(runner->CurrentLockController());
    screen = Place("Locks/FingerprintLockScreen.prefab", {0, 0, 0});
    helper = screen->GetComponentInChildren<FingerprintHelperUiController>();
    EXPECT_TRUE(helper);
    helper->Show();
    Steps(1);
    return lock;
  }
  // The hint as the player sees it: the hand and its line on, the usual line off.
  bool HintVisible() const {
    bool tap = screen->FindChild("TapText")->ActiveSelf() && screen->FindChild("TapHand")->ActiveSelf();
    EXPECT_EQ(tap, !screen->FindChild("Hint")->ActiveSelf());
    EXPECT_EQ(tap, helper->IsHintShown());
    return tap;
  }
  void Wait(float seconds) { Steps(int(seconds / Step + 0.5f)); }

  LockController* runner = nullptr;
  eng::Node* screen = nullptr;
  FingerprintHelperUiController* helper = nullptr;
};

TEST_F(TapHint, ShowsOnceThePrintsAreReadAndTheKeysRestIdle) {
  auto* lock = Start(2);
  ASSERT_TRUE(lock);
  EXPECT_FALSE(HintVisible());
  EXPECT_FALSE(helper->IsWaiting());  // nothing to tap before the prints are read
  ScanAll(lock);
  ASSERT_TRUE(lock->PrintsFound());
  EXPECT_TRUE(helper->IsWaiting());
  // The last print was read part way through the scanner's hold, under a second ago.
  Wait(1.8f);
  EXPECT_FALSE(HintVisible());
  Wait(1.5f);
  EXPECT_TRUE(HintVisible());
  EXPECT_FALSE(helper->IsWaiting());
}

TEST_F(TapHint, AKeyPressHidesTheHintAndStartsTheWaitAgain) {
  auto* lock = Start(2);
  ScanAll(lock);
  Wait(3.5f);
  ASSERT_TRUE(HintVisible());
  Tap(KeyOf(lock, lock->CurrentCode()[0]));  // about a quarter second
  EXPECT_FALSE(HintVisible());
  Wait(2.5f);
  EXPECT_FALSE(HintVisible());  // the wait began again at the press
  Tap(KeyOf(lock, lock->CurrentCode()[1]));
  Wait(2.5f);
  EXPECT_FALSE(HintVisible());
  Wait(1.0f);
  EXPECT_TRUE(HintVisible());
}

TEST_F(TapHint, OpeningTheLockCancelsAPendingHint) {
  auto* lock = Start(1);
  ScanAll(lock);
  Tap(KeyOf(lock, lock->CurrentCode()[0]));
  Tap(&lock->EnterButton()->GetNode());
  ASSERT_TRUE(lock->IsOpen());
  EXPECT_FALSE(helper->IsWaiting());
  Wait(4.0f);
  EXPECT_FALSE(helper->IsHintShown());
}

TEST_F(TapHint, HidingTheScreenStopsTheWaitAndLetsGoOfTheLock) {
  auto* lock = Start(2);
  ScanAll(lock);
  ASSERT_TRUE(helper->IsWaiting());
  helper->Hide();
  EXPECT_FALSE(helper->IsWaiting());
  Tap(KeyOf(lock, lock->CurrentCode()[0]));  // no longer heard
  EXPECT_FALSE(helper->IsWaiting());
  Wait(4.0f);
  EXPECT_FALSE(helper->IsHintShown());
  // Shown again, it listens again from a hidden hint.
  helper->Show();
  Tap(KeyOf(lock, lock->CurrentCode()[1]));
  EXPECT_TRUE(helper->IsWaiting());
}

}  // namespace
}  // namespace game::testing
