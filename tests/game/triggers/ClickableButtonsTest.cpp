// 3D keys pressed by a tap through the camera: press and release animations, the haptic
// tap, and the end of each key's release coming from that key's own animation.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "game/triggers/ClickableButtonsController.h"
#include "game/triggers/ClickableGameButton.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

class ClickableButtonsTest : public CrowdTest {
 protected:
  ClickableButtonsTest() {
    world.GetOrAddSystem<eng::AnimationSystem>();
    eng::Node* eye = world.CreateNode("Camera");
    // Above and in front of the origin and looking at it, so keys placed around the origin are in
    // view and can be hit by a tap.
    eye->SetPosition({0, 4, -3});
    eye->LookAt({0, 0, 0});
    camera = eye->AddComponent<eng::Camera>();
    camera->SetMain(true);
    controller = world.CreateNode("Keypad")->AddComponent<ClickableButtonsController>();
    // The controller is started before any key exists. The tests add their keys afterwards and
    // step one frame before the first tap.
    controller->Initialize();
  }

  ClickableGameButton* Key(const std::string& name, glm::vec3 at) {
    auto source = eng::Resources::Load<eng::Template>("Triggers/GameKey.prefab");
    EXPECT_TRUE(source);
    eng::Node* node = eng::Clone(*source, level);
    node->SetName(name);
    node->SetPosition(at);
    auto* key = node->GetComponent<ClickableGameButton>();
    // Creates the key's counter at zero, so it has an entry even if it is never pressed.
    downs[key];
    presses.push_back(key->OnDownEvent.Add([this](ClickableGameButton& b) { ++downs[&b]; }));
    // Releases are noted by name in one list, which shows their order between keys; presses are
    // only counted per key.
    presses.push_back(key->OnReleasedEvent.Add([this](ClickableGameButton& b) { released.push_back(b.GetNode().Name()); }));
    return key;
  }
  glm::vec2 ScreenOf(ClickableGameButton* key) const {
    // Aims 0.15 above the key's origin, just over the cap's resting height of 0.12, so the tap
    // meets the cap and not the base.
    return glm::vec2(camera->WorldToScreenPoint(key->GetNode().Position() + glm::vec3(0, 0.15f, 0)));
  }
  // The press and the lift each get a frame of their own, so they are seen as two changes. With
  // release set to false the pointer stays down for the test to lift later.
  void Tap(glm::vec2 at, bool release = true) {
    eng::Input::Of(world).Inject().PointerDown(at);
    Steps(1);
    if (!release) return;
    eng::Input::Of(world).Inject().PointerUp(at);
    Steps(1);
  }

  eng::Camera* camera = nullptr;
  ClickableButtonsController* controller = nullptr;
  std::map<ClickableGameButton*, int> downs;
  std::vector<std::string> released;
  std::vector<eng::Subscription> presses;
};

TEST_F(ClickableButtonsTest, ATapPressesTheKeyUnderItWithATapAndReleasesItOnLift) {
  ClickableGameButton* a = Key("A", {-0.8f, 0, 0});
  ClickableGameButton* b = Key("B", {0.8f, 0, 0});
  Steps(1);
  impacts.clear();
  Tap(ScreenOf(a), false);
  EXPECT_TRUE(a->IsDown());
  EXPECT_FALSE(b->IsDown());
  EXPECT_EQ(downs[a], 1);
  EXPECT_EQ(impacts, std::vector<ImpactFeedback>{ImpactFeedback::Light});
  EXPECT_EQ(controller->PressedCount(), 1u);
  Steps(5);
  // The cap rests at 0.12, so it has gone down by more than half of its height.
  EXPECT_LT(a->GetNode().FindChild("Cap")->LocalPosition().y, 0.06f);  // pushed in

  eng::Input::Of(world).Inject().PointerUp(ScreenOf(a));
  Steps(1);
  // IsUp turns true as soon as the finger lifts, but IsDown stays true until the release animation
  // has ended. Both are true in between.
  EXPECT_TRUE(a->IsUp());
  EXPECT_EQ(controller->PressedCount(), 0u);
  // Pressed again while its release plays: reported, but no new press and no tap.
  Tap(ScreenOf(a));
  EXPECT_EQ(downs[a], 2);
  EXPECT_EQ(impacts.size(), 1u);
  Steps(10);
  EXPECT_FALSE(a->IsDown());
  // The key was pressed and lifted twice, but the second time fell into the running release, so
  // only one release is reported.
  EXPECT_EQ(released, std::vector<std::string>{"A"});
  EXPECT_NEAR(a->GetNode().FindChild("Cap")->LocalPosition().y, 0.12f, 1e-3f);
  Tap(ScreenOf(a));
  EXPECT_EQ(impacts.size(), 2u);  // and after it, a full press again

  Tap({1, 1});  // a tap on nothing presses nothing
  // The three are the first press, the one during the release and the full press after it; the tap
  // in the corner adds none.
  EXPECT_EQ(downs[a], 3);
  EXPECT_EQ(downs[b], 0);
}

TEST_F(ClickableButtonsTest, EachKeysReleaseEndsWithItsOwnAnimation) {
  ClickableGameButton* a = Key("A", {-0.8f, 0, 0});
  ClickableGameButton* b = Key("B", {0.8f, 0, 0});
  Steps(1);
  Tap(ScreenOf(a));  // A's release (0.12 s) starts now
  Steps(3);
  Tap(ScreenOf(b));  // B's release starts 0.1 s later
  Steps(2);          // A's release has ended, B's has not
  // Five steps make up the 0.1 s between the two releases, so a step is 0.02 s. Two steps later
  // A's release is 0.14 s old and past its 0.12 s, while B's is only 0.04 s old.
  EXPECT_FALSE(a->IsDown());
  EXPECT_TRUE(b->IsDown());
  EXPECT_TRUE(b->IsUp());
  EXPECT_EQ(released, std::vector<std::string>{"A"});
  Steps(5);
  EXPECT_FALSE(b->IsDown());
  EXPECT_EQ(released, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ClickableButtonsTest, UntrackedKeysAreIgnoredKeysWithoutAnimatorReportEveryPressAndDisposingReleases) {
  ClickableGameButton* ignored = Key("Ignored", {-0.8f, 0, 0});
  ClickableGameButton* plain = Key("Plain", {0.8f, 0, 0});
  ClickableGameButton* held = Key("Held", {0, 0, 0.9f});
  ignored->SetShouldTrackClick(false);
  // Without an animator there is no release to wait for: each tap runs through press and release
  // within Tap, so the second one counts in full. Such a key gives no haptic tap either.
  plain->SetAnimator(nullptr);
  Steps(1);
  impacts.clear();

  Tap(ScreenOf(ignored));
  EXPECT_EQ(downs[ignored], 0);
  Tap(ScreenOf(plain));
  Tap(ScreenOf(plain));
  EXPECT_EQ(downs[plain], 2);
  EXPECT_FALSE(plain->IsDown());
  EXPECT_TRUE(impacts.empty());
  EXPECT_EQ(released, (std::vector<std::string>{"Plain", "Plain"}));

  Tap(ScreenOf(held), false);
  EXPECT_TRUE(held->IsDown());
  // The finger is still on the key here. Dispose lifts the key itself, so the PointerUp below
  // finds nothing left to release.
  controller->Dispose();
  EXPECT_TRUE(held->IsUp());  // released at once
  EXPECT_EQ(controller->PressedCount(), 0u);
  eng::Input::Of(world).Inject().PointerUp(ScreenOf(held));
  // The release animation still runs to its end after Dispose, so the key does not stay down.
  Steps(10);
  EXPECT_FALSE(held->IsDown());
  Tap(ScreenOf(held));
  EXPECT_EQ(downs[held], 1);  // a disposed controller tracks nothing
}

TEST_F(ClickableButtonsTest, AKeyWhoseAnimatorIsElsewhereIsReportedAsContent) {
  ClickableGameButton* key = Key("Misplaced", {0, 0, 0});
  key->SetAnimator(world.CreateNode("Elsewhere")->AddComponent<eng::Animator>());
  // The capture has to be open before the step, because the key's animator is checked during that
  // frame. The message names both the key's path and the node that holds the animator, so the
  // content can be found.
  eng::LogCapture log;
  Steps(1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Level/Misplaced': its _animator is on 'Elsewhere'"));
}

}  // namespace
}  // namespace game::testing
