/*
 * Runs the screens manager against small prefabs written to a temporary folder, then against the
 * shipped screens. The parts in those prefabs write their calls to one shared journal, which tests
 * clear just before the action they check, so the order of calls can be compared as a list. Slow
 * hides are held open by a flag and ended by InvokeHideCallback, which lets a test place further
 * requests in the middle of a hide. The fixture must write the prefabs before it builds the guid
 * table, and fill in the manager before a screen is asked for.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <thread>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRaycaster.h"
#include "game/core/GameStateManager.h"
#include "game/core/GuidMapper.h"
#include "game/core/GuidTable.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {

// Shared by all journal parts, whichever screen they belong to, so one list shows the order of
// calls across screens. The fixture empties it before each of its tests.
std::vector<std::string> g_journal;

// A screen part that notes each call, with the name of its screen.
class JournalPart : public eng::Component, public IScreenComponent {
 public:
  void Create() override { Note("create"); }
  void Initialize(const ScreenShowData&) override { Note("init"); }
  void Show() override { Note("show"); }
  void Hide() override { Note("hide"); }

 private:
  // The name comes from the nearest screen above the part, looked up at each call, so a part has
  // to sit at or below a node with a ScreenBase.
  void Note(const char* what) { g_journal.push_back(GetNode().GetComponentInParent<ScreenBase>()->ScreenName() + " " + what); }
};

// These types add nothing of their own. What counts is the name, which ties together the class,
// its prefab file and the name written in the journal.
class AScreen : public ScreenBase {};
class BScreen : public ScreenBase {};
class TestPopup : public PopupBase {
 public:
  // Must be called before the hide it is meant for. That hide then stays unfinished until
  // InvokeHideCallback.
  void HoldNextHide() { ManualControlHideCallback = true; }
};
class OtherPopup : public PopupBase {};
class TestUniversal : public ScreenBase {};
// Finishes its hides only when told, as an animated screen does.
class SlowScreen : public ScreenBase {
 public:
  void Hide(const ScreenBaseHideInfo& data) override {
    // The flag has to be set before the base runs, since the base decides there whether to finish.
    // A second hide during the first does not set it again, and a hide without animation goes the
    // ordinary way.
    if (data.ShouldHideWithAnimation && !IsHiding()) ManualControlHideCallback = true;
    ScreenBase::Hide(data);
  }
};

// The prefabs below name their components as strings, so these types must be registered before a
// template can create them.
ENG_COMPONENT(JournalPart);
ENG_COMPONENT(AScreen);
ENG_COMPONENT(BScreen);
ENG_COMPONENT(TestPopup);
ENG_COMPONENT(OtherPopup);
ENG_COMPONENT(TestUniversal);
ENG_COMPONENT(SlowScreen);

namespace {

namespace fs = std::filesystem;

// Builds a prefab with the screen on the root, a journal part and a close button. `extra` is
// spliced into the screen component's own fields, so it must begin with a comma.
std::string ScreenTemplate(const std::string& type, const std::string& extra = "") {
  return R"({"components": [{"type": "Canvas"}, {"type": "UiRaycaster"},
    {"type": ")" + type + R"(", "screenCanvas": "", "raycaster": "")" + extra + R"(}],
    "children": [{"name": "Part", "components": [{"type": "JournalPart"}]},
                 {"name": "Close", "components": [{"type": "Button"}]}]})";
}

class Screens : public testing::CoreTest {
 protected:
  // The current resource root is remembered before it is replaced, so the destructor can put it
  // back for tests that use the shipped content.
  Screens() : _oldRoot(eng::Resources::Root()) {
    g_journal.clear();
    fs::create_directories(assets.Path() / "Resources/Screens");
    for (const char* type : {"AScreen", "BScreen", "TestUniversal", "SlowScreen"})
      eng::testing::WriteText(assets.Path() / "Resources/Screens" / (std::string(type) + ".prefab"), ScreenTemplate(type));
    for (const char* type : {"TestPopup", "OtherPopup", "UiBlocker"})
      eng::testing::WriteText(assets.Path() / "Resources/Screens" / (std::string(type) + ".prefab"),
                              ScreenTemplate(type, R"(, "closeButtons": ["Close"])"));
    eng::Resources::SetRoot((assets.Path() / "Resources").string());
    GuidMapper::Reset();
    // The table is built from the files in the folder, so this must follow the writing of the
    // prefabs.
    GuidMapper::ParseText(GuidTable::Build(assets.Path()).text);
  }
  ~Screens() override {
    // The singletons go first, while the resources they may still use are loaded; then the
    // resources, then the root. The temporary folder is a member and so outlives this body.
    SingletonRegistry::ResetAll();
    eng::Resources::UnloadAll();
    eng::Resources::SetRoot(_oldRoot);
    GuidMapper::Reset();
  }

  static AssetLink Link(const std::string& type) {
    // The guid is derived from the path below the assets folder, so it includes "Resources/".
    // Resources::Load, in contrast, takes paths below the Resources root.
    return AssetLink(GuidTable::GuidForPath("Resources/Screens/" + type + ".prefab"));
  }

  // The manager as content would set it up; `universalFor` lists the screens that bring the
  // universal screen.
  ScreensManager& Manager(std::vector<std::string> universalFor = {}, bool withBlocker = false) {
    // The fields are filled straight after the component is added and before a test asks for a
    // screen. Screens created before that would not see these lists.
    auto* manager = world.CreateNode("ScreensManager")->AddComponent<ScreensManager>();
    // The universal screen and the blocker are left out on purpose: they reach the manager as
    // templates, not as links in this list.
    for (const char* type : {"AScreen", "BScreen", "TestPopup", "OtherPopup", "SlowScreen"})
      manager->screensAssets.push_back(Link(type));
    if (!universalFor.empty())
      manager->universalScreenTemplate = eng::Resources::Load<eng::Template>("Screens/TestUniversal.prefab");
    if (withBlocker) manager->uiBlockerTemplate = eng::Resources::Load<eng::Template>("Screens/UiBlocker.prefab");
    for (const auto& type : universalFor) manager->screensAssetsWithUniversalScreen.push_back(Link(type));
    return ScreensManager::Instance();
  }

  eng::testing::TempFolder assets;

 private:
  std::string _oldRoot;
};

TEST_F(Screens, AScreenIsCreatedOnceOnFirstUseAndStartsHidden) {
  auto& manager = Manager();
  AScreen* a = manager.GetScreen<AScreen>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetNode().Name(), "AScreen");
  EXPECT_EQ(a->SnakeCaseScreenName(), "a_screen");
  EXPECT_FALSE(a->IsActive());
  EXPECT_FALSE(a->WasShowed());
  // The second request returns the same object, and the journal below shows a single creation.
  EXPECT_EQ(manager.GetScreen<AScreen>(), a);
  // Created visible, then hidden at once: parts see the creation hide.
  EXPECT_EQ(g_journal, (std::vector<std::string>{"AScreen create", "AScreen hide"}));
}

TEST_F(Screens, ShowingAnotherScreenHidesTheCurrentOneFirst) {
  auto& manager = Manager();
  AScreen* a = manager.ShowScreen<AScreen>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IsActive());
  EXPECT_TRUE(a->raycaster->Enabled());
  EXPECT_EQ(manager.CurrentScreen(), a);

  g_journal.clear();
  BScreen* b = manager.ShowScreen<BScreen>();
  EXPECT_FALSE(a->IsActive());
  EXPECT_FALSE(a->raycaster->Enabled());
  EXPECT_TRUE(b->IsActive());
  EXPECT_EQ(manager.CurrentScreen(), b);
  // The new screen is created and hidden before the old one is touched; only after the old one's
  // hide do init and show follow.
  EXPECT_EQ(g_journal, (std::vector<std::string>{"BScreen create", "BScreen hide", "AScreen hide", "BScreen init",
                                                 "BScreen show"}));
}

TEST_F(Screens, ShowingTheCurrentScreenAgainHidesAndShowsIt) {
  auto& manager = Manager();
  manager.ShowScreen<AScreen>();
  g_journal.clear();
  int shown = 0;
  // Subscribed while the screen is already visible, so the first show is not counted. The two
  // shows below would give 2 if the event stayed subscribed.
  eng::Subscription heard = manager.GetScreen<AScreen>()->OnShown.Add([&] { ++shown; });
  manager.ShowScreen<AScreen>();
  // Its parts end shown, as the screen is.
  EXPECT_EQ(g_journal, (std::vector<std::string>{"AScreen hide", "AScreen init", "AScreen show"}));
  EXPECT_TRUE(manager.GetScreen<AScreen>()->IsActive());
  EXPECT_EQ(shown, 1);
  manager.ShowScreen<AScreen>();
  EXPECT_EQ(shown, 1);  // raised once, for the next occurrence only
}

TEST_F(Screens, HideEventsComeInTheirOrder) {
  auto& manager = Manager();
  AScreen* a = manager.ShowScreen<AScreen>();
  std::vector<std::string> order;
  // OnHide is subscribed before OnStartHide, so the expected order can only come from the hide
  // itself, not from the order of subscription.
  eng::Subscription hideHeard = a->OnHide.Add([&] { order.push_back("OnHide"); });
  eng::Subscription startHideHeard = a->OnStartHide.Add([&] { order.push_back("OnStartHide"); });
  g_journal.clear();
  manager.HideScreen<AScreen>();
  // The parts hear of the hide before it finishes, with or without animation.
  EXPECT_EQ(order, (std::vector<std::string>{"OnStartHide", "OnHide"}));
  EXPECT_EQ(g_journal, std::vector<std::string>{"AScreen hide"});
  EXPECT_EQ(manager.CurrentScreen(), nullptr);
  g_journal.clear();
  manager.HideScreen<AScreen>();  // already hidden: nothing
  EXPECT_TRUE(g_journal.empty());
}

TEST_F(Screens, AMissingScreenIsReportedAndChangesNothing) {
  auto& manager = Manager();
  manager.ShowScreen<AScreen>();
  eng::LogCapture log;
  // MenuScreen is a real type but is not among the manager's links. The lookup fails before the
  // current screen is hidden, which is why AScreen stays.
  EXPECT_EQ(manager.ShowScreen<MenuScreen>(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Can't find screen MenuScreen"));
  EXPECT_EQ(manager.GetCurrentScreen<AScreen>(), manager.GetScreen<AScreen>());
  EXPECT_TRUE(manager.GetScreen<AScreen>()->IsActive());
}

TEST_F(Screens, DuringASlowHideTheCurrentScreenStaysAndTheLastRequestWins) {
  auto& manager = Manager();
  SlowScreen* slow = manager.ShowScreen<SlowScreen>();
  // Clears the hide that belongs to the slow screen's creation, so the count below sees only hides
  // caused by the two requests.
  g_journal.clear();
  AScreen* a = manager.ShowScreen<AScreen>();
  BScreen* b = manager.ShowScreen<BScreen>();
  EXPECT_EQ(manager.CurrentScreen(), slow);  // until its hide has finished
  EXPECT_TRUE(slow->IsActive());
  EXPECT_FALSE(slow->raycaster->Enabled());  // but it takes no input
  // Both requests need the slow screen gone, but the second joins the hide already running instead
  // of starting another.
  EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "SlowScreen hide"), 1);  // hidden once

  // Ends the held hide. The waiting request is carried out within this call, as no world step lies
  // between it and the checks.
  slow->InvokeHideCallback();
  EXPECT_FALSE(slow->IsActive());
  EXPECT_EQ(manager.CurrentScreen(), b);
  EXPECT_TRUE(b->IsActive());
  EXPECT_FALSE(a->WasShowed());  // replaced by the later request before it could show
}

TEST_F(Screens, ACurrentScreenHiddenBehindTheManagersBackDoesNotBlockTheNextShow) {
  auto& manager = Manager();
  AScreen* a = manager.ShowScreen<AScreen>();
  a->Hide({});  // not through the manager: it never reports to the manager
  // The manager still has the inactive AScreen as its current screen. Waiting for that screen to
  // report a hide would keep BScreen from ever appearing.
  BScreen* b = manager.ShowScreen<BScreen>();
  EXPECT_TRUE(b->IsActive());
  EXPECT_EQ(manager.CurrentScreen(), b);
}

TEST_F(Screens, PopupsStackAndShowOnlyOnce) {
  auto& manager = Manager();
  manager.ShowScreen<AScreen>();
  TestPopup* first = manager.ShowPopup<TestPopup>();
  OtherPopup* second = manager.ShowPopup<OtherPopup>();
  EXPECT_EQ(manager.ShowedPopups().size(), 2u);
  EXPECT_EQ(manager.CurrentScreen(), manager.GetScreen<AScreen>());  // popups do not replace it

  g_journal.clear();
  // The first popup lies below the second by now. Asking for it again moves its node to the last
  // place among its siblings, and the empty journal shows that no init or show was sent.
  manager.ShowPopup<TestPopup>();  // again: to the top, not shown again
  EXPECT_TRUE(g_journal.empty());
  EXPECT_EQ(manager.ShowedPopups().size(), 2u);
  auto* parent = first->GetNode().Parent();
  EXPECT_EQ(first->GetNode().SiblingIndex(), static_cast<int>(parent->ChildCount()) - 1);

  // A close button hides its popup through the manager.
  first->GetNode().FindChild("Close")->GetComponent<eng::Button>()->Press();
  EXPECT_FALSE(first->IsActive());
  EXPECT_EQ(manager.ShowedPopups().size(), 1u);
  // The popup that was on top is gone and the other one remains, so closing removes the popup
  // itself from the list and not just some entry.
  EXPECT_EQ(manager.ShowedPopups()[0].Get(), second);

  g_journal.clear();
  manager.HidePopup<TestPopup>();  // not shown: nothing
  EXPECT_TRUE(g_journal.empty());
  // Once hidden, its close button is not listened to any more.
  first->GetNode().FindChild("Close")->GetComponent<eng::Button>()->Press();
  EXPECT_TRUE(g_journal.empty());
}

TEST_F(Screens, TheBlockerLastsUntilTheNextDefaultHide) {
  auto& manager = Manager({}, true);
  auto* blocker = manager.GetScreen<UiBlocker>();
  ASSERT_NE(blocker, nullptr);
  EXPECT_FALSE(blocker->IsActive());
  manager.ShowScreen<AScreen>();
  manager.BlockUi();
  EXPECT_TRUE(blocker->IsActive());

  manager.ShowPopup<TestPopup>();
  // OtherPopup was never shown, so this request ends early and must not release the blocker on its
  // way out.
  manager.HidePopup<OtherPopup>();  // not shown: the blocker stays
  EXPECT_TRUE(blocker->IsActive());
  // The popup is shown, so this hide is carried out, but with its own flags in place of the
  // defaults, and the blocker stays up.
  manager.HidePopup<TestPopup>(ScreenBaseHideInfo{false, true, false});
  EXPECT_TRUE(blocker->IsActive());
  manager.HideScreen<AScreen>();
  EXPECT_FALSE(blocker->IsActive());
  EXPECT_TRUE(manager.ShowedPopups().empty());
}

TEST_F(Screens, TheUniversalScreenComesWithTheScreensListedForIt) {
  auto& manager = Manager({"BScreen"});
  auto* universal = manager.GetUniversalScreen<TestUniversal>();
  ASSERT_NE(universal, nullptr);
  // AScreen is not in the list, so the universal screen has to stay hidden although it already
  // exists.
  manager.ShowScreen<AScreen>();
  EXPECT_FALSE(universal->IsActive());
  manager.ShowScreen<BScreen>();
  EXPECT_TRUE(universal->IsActive());
  auto* parent = universal->GetNode().Parent();
  // Being the last sibling puts it after the screen it comes with.
  EXPECT_EQ(universal->GetNode().SiblingIndex(), static_cast<int>(parent->ChildCount()) - 1);
  manager.ShowScreen<AScreen>();
  EXPECT_FALSE(universal->IsActive());
}

TEST_F(Screens, ScreensLoadInTheBackgroundOneAfterAnother) {
  auto& manager = Manager();
  manager.LoadAllScreensAsync();
  bool done = false;
  for (int i = 0; i < 1000 && !done; ++i) {
    // The loading needs real time, which world.Step alone does not give: it only moves game time
    // on. The loop allows at least a second in all and stops early once loading is done.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world.Step(1, 0.05f);
    // Five is the number of links that Manager() adds, and no screen was requested before, so all
    // of them must come from the background loading. A change to that list must be made here too.
    done = manager.ExistedScreens().size() == 5;
  }
  EXPECT_TRUE(done);
}

// The shipped content: the level loop's screens exist, and reaching Menu shows the menu.
TEST(ShippedScreens, TheLevelLoopsScreensExistAndMenuShowsTheMenuScreen) {
  // This test does not use the Screens fixture, so the resource root is the ordinary one and the
  // prefabs are the shipped ones.
  eng::TestWorld world;
  // Drops a guid table left by an earlier test, which would describe a temporary folder and not
  // the shipped assets.
  GuidMapper::Reset();
  eng::LogCapture log;
  auto& manager = ScreensManager::Instance();
  EXPECT_NE(manager.GetScreen<ReviveScreen>(), nullptr);
  EXPECT_NE(manager.GetScreen<FinishWinScreen>(), nullptr);
  EXPECT_NE(manager.GetScreen<FinishLoseScreen>(), nullptr);
  EXPECT_NE(manager.GetScreen<GameScreen>(), nullptr);
  EXPECT_EQ(manager.GetScreen<FinishWinScreen>()->SnakeCaseScreenName(), "finish_win_screen");
  // No screen is requested here. The change of state alone has to lead the manager to show the
  // menu.
  GameStateManager::Instance().SetGameState(GameState::Menu);
  EXPECT_NE(manager.GetCurrentScreen<MenuScreen>(), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  // The same order as in the fixture's destructor: the singletons let go before the resources are
  // unloaded.
  SingletonRegistry::ResetAll();
  eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(Screens, AShowAskedForDuringTheScreensOwnHideFollowsTheHide) {
  auto& manager = Manager();
  SlowScreen* slow = manager.ShowScreen<SlowScreen>();
  manager.HideScreen<SlowScreen>();
  // Without a hide in progress the next show would be an ordinary one and the test would prove
  // nothing.
  ASSERT_TRUE(slow->IsHiding());
  manager.ShowScreen<SlowScreen>();  // still visible: showing now would be lost at the hide's end
  slow->InvokeHideCallback();
  EXPECT_TRUE(slow->IsActive());
  EXPECT_EQ(manager.CurrentScreen(), slow);
}

TEST_F(Screens, OfTwoShowsDuringOneHideTheLaterWinsAndNoOrphanStays) {
  auto& manager = Manager();
  SlowScreen* slow = manager.ShowScreen<SlowScreen>();
  manager.HideScreen<SlowScreen>();
  manager.ShowScreen<SlowScreen>();          // waits for the hide
  BScreen* b = manager.ShowScreen<BScreen>();  // asked later: wins
  // Both shows were waiting for this one hide. The slow screen's own show was replaced by the
  // later request, so it must not come back beside BScreen.
  slow->InvokeHideCallback();
  EXPECT_TRUE(b->IsActive());
  EXPECT_FALSE(slow->IsActive());
  EXPECT_EQ(manager.CurrentScreen(), b);
}

TEST_F(Screens, APopupHiddenAgainBeforeItsDeferredShowStaysHidden) {
  auto& manager = Manager();
  auto* popup = manager.GetScreen<TestPopup>();
  manager.ShowPopup(popup);
  popup->HoldNextHide();  // its hide waits, as an animated one does
  manager.HidePopup(popup);
  manager.ShowPopup(popup);
  // The show before this is still waiting for the first hide. This second hide has to cancel it,
  // or the popup would reappear when the callback comes.
  manager.HidePopup(popup);
  popup->InvokeHideCallback();
  EXPECT_FALSE(popup->IsActive());
  EXPECT_TRUE(manager.ShowedPopups().empty());
}

// The shipped show and hide animation: a quarter second of scale and fade, in real time.
TEST_F(Screens, AnAnimatedHideEndsWithItsAnimationAndTakesNoInputMeanwhile) {
  fs::path shipped = eng::Device::AssetsRoot() / "Resources/Screens/ScreenAnim.controller";
  fs::copy_file(shipped, assets.Path() / "Resources/Screens/ScreenAnim.controller");
  // Overwrites the fixture's AScreen prefab before the manager loads it. The path stays the same,
  // and so does the guid derived from it, so the existing link finds the animated version.
  eng::testing::WriteText(assets.Path() / "Resources/Screens/AScreen.prefab", R"({"components": [
    {"type": "Canvas"}, {"type": "UiRaycaster"}, {"type": "CanvasGroup"},
    {"type": "Animator", "_controller": "Screens/ScreenAnim.controller", "_unscaledTime": true},
    {"type": "AScreen", "screenCanvas": "", "raycaster": "", "animators": [""]}],
    "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]})");
  auto& manager = Manager();
  AScreen* a = manager.ShowScreen<AScreen>();
  // At 60 steps a second this is half a second, enough for the quarter-second show animation to
  // end before the hide begins.
  world.Step(30);
  manager.ShowScreen<BScreen>();
  EXPECT_TRUE(a->IsActive());
  EXPECT_FALSE(a->raycaster->Enabled());
  // BScreen has been created by the request but waits for the hide, so at no point may both be
  // visible.
  EXPECT_FALSE(manager.GetScreen<BScreen>()->IsActive());
  world.Step(6);  // 0.1 s into the hide
  EXPECT_TRUE(a->IsActive());
  // Stepping until the hide ends avoids tying the test to an exact frame. The limit of 30 steps is
  // about twice the length of the animation.
  ASSERT_TRUE(world.StepUntil([&] { return !a->IsActive(); }, 30));
  // One more step leaves room for the waiting show to be carried out after the old screen has
  // gone.
  world.Step(1);
  EXPECT_TRUE(manager.GetScreen<BScreen>()->IsActive());
  EXPECT_EQ(manager.CurrentScreen(), manager.GetScreen<BScreen>());
}

}  // namespace
}  // namespace game
