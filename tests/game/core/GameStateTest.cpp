/*
 * Checks the game's state machine and the parts that follow it: transition callbacks, the change
 * event, entities, screen elements and buttons. A change first runs the callback registered for
 * that pair of new and previous state, if there is one, and then raises the event that everything
 * else listens to. A change asked for during another waits its turn, so listeners hear states in
 * the order they happened. Some tests use their own manager, others the global one, which the
 * entities and buttons depend on.
 */
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/core/ChangeGameStateButton.h"
#include "game/core/GameStateEntity.h"
#include "game/core/GameStateManager.h"
#include "game/core/GameStateSwitchable.h"
#include "game/ui/ScreenBase.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

// The using line makes RegisterState callable from the tests, so they can add transitions of their
// own.
struct TestStateManager : GameStateManager {
  using GameStateManager::RegisterState;
};

// Counts the calls and then passes them to the base class, which does the real showing and hiding.
// Leaving out the base call would leave the state object untouched.
struct ShopEntityProbe : GameStateEntity<ShopEntityProbe> {
  int shows = 0;
  int hides = 0;
  void Show() override {
    ++shows;
    GameStateEntity::Show();
  }
  void Hide() override {
    ++hides;
    GameStateEntity::Hide();
  }
};

class GameStateTest : public testing::CoreTest {
 protected:
  // Created on first use, so tests that work with the local or global manager do not get a second
  // one in their scene. The recording listener is added here, ahead of any listener a test adds.
  TestStateManager& Manager() {
    if (!_manager) {
      _manager = world.CreateNode("states")->AddComponent<TestStateManager>();
      subscriptions.push_back(_manager->OnGameStateChanged.Add([this](GameState s) { raised.push_back(s); }));
    }
    return *_manager;
  }

  std::vector<GameState> raised;
  std::vector<eng::Subscription> subscriptions;

 private:
  TestStateManager* _manager = nullptr;
};

TEST_F(GameStateTest, SettingTheCurrentStateDoesNothing) {
  int calls = 0;
  // The arguments are the new state and then the previous one. None is the state before the first
  // change, so this covers the very first move to Menu.
  Manager().RegisterState(GameState::Menu, GameState::None, [&] { ++calls; });
  Manager().SetGameState(GameState::Menu);
  Manager().SetGameState(GameState::Menu);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(raised, std::vector<GameState>{GameState::Menu});
}

TEST_F(GameStateTest, UnregisteredTransitionStillRaisesTheEvent) {
  // Registered for Shop to Menu, while the test goes from Game to Menu. The callback must stay
  // silent, but the event is still raised.
  Manager().RegisterState(GameState::Menu, GameState::Shop, [] { FAIL() << "wrong previous state"; });
  Manager().SetGameState(GameState::Game);
  Manager().SetGameState(GameState::Menu);
  EXPECT_EQ(raised, (std::vector<GameState>{GameState::Game, GameState::Menu}));
  EXPECT_EQ(Manager().GetGameState(), GameState::Menu);
}

TEST_F(GameStateTest, OnlyTheFirstRegistrationOfAPairRuns) {
  std::vector<std::string> order;
  Manager().RegisterState(GameState::Game, GameState::None, [&] { order.push_back("first"); });
  Manager().RegisterState(GameState::Game, GameState::None, [&] { order.push_back("second"); });
  // The list form registers several previous states at once. Its None entry repeats a pair that is
  // already taken, so it is ignored as the single form was.
  Manager().RegisterState(GameState::Game, {GameState::Shop, GameState::None}, [&] { order.push_back("array"); });
  Manager().SetGameState(GameState::Game);
  EXPECT_EQ(order, std::vector<std::string>{"first"});
}

TEST_F(GameStateTest, CallbackRunsBeforeTheEvent) {
  std::vector<std::string> order;
  Manager().RegisterState(GameState::Game, GameState::None, [&] { order.push_back("callback"); });
  eng::Subscription heard = Manager().OnGameStateChanged.Add([&](GameState) { order.push_back("event"); });
  Manager().SetGameState(GameState::Game);
  EXPECT_EQ(order, (std::vector<std::string>{"callback", "event"}));
}

TEST_F(GameStateTest, ChangeMadeWhileApplyingAChangeFollowsIt) {
  // A handler moving on at once must not let later handlers hear the states backwards.
  eng::Subscription heard = Manager().OnGameStateChanged.Add([&](GameState s) {
    // Asks for Game while Menu is still being announced. If this ran at once, the listener below
    // would hear Game before Menu; held back, it hears Menu and then Game.
    if (s == GameState::Menu) Manager().SetGameState(GameState::Game);
  });
  std::vector<GameState> late;
  eng::Subscription lateHeard = Manager().OnGameStateChanged.Add([&](GameState s) { late.push_back(s); });
  Manager().SetGameState(GameState::Menu);
  EXPECT_EQ(late, (std::vector<GameState>{GameState::Menu, GameState::Game}));
  EXPECT_EQ(Manager().GetGameState(), GameState::Game);
}

TEST_F(GameStateTest, MenuScreenShowsOnReachingMenuFromTheListedStates) {
  auto* local = LocalGameStateManager::Local();
  ASSERT_NE(local, nullptr);
  int menuShows = 0;
  local->ShowMenuScreen = [&] { ++menuShows; };

  struct Step {
    GameState to;
    int expectedShows;
  };
  // The counts are running totals. The step to Loading leaves 3, and the return to Menu from there
  // also leaves 3, because that pair has no registration.
  const Step steps[] = {
      {GameState::Menu, 1},     // the very first Menu, from None
      {GameState::Game, 1},     {GameState::Menu, 2},  // after a level
      {GameState::Shop, 2},     {GameState::Menu, 3},  // back from the shop
      {GameState::Loading, 3},  {GameState::Menu, 3},  // Loading is not a listed previous state
  };
  for (const Step& step : steps) {
    local->SetGameState(step.to);
    EXPECT_EQ(menuShows, step.expectedShows) << "after " << ToString(step.to);
  }
}

TEST_F(GameStateTest, EntityShowsInItsStateOnly) {
  auto* stateObject = world.CreateNode("ShopRoom");
  auto* entity = world.CreateNode("ShopEntityProbe")->AddComponent<ShopEntityProbe>();
  entity->SetContent(GameState::Shop, stateObject);

  ShopEntityProbe::Instance();  // initialises: starts hidden
  EXPECT_FALSE(stateObject->ActiveSelf());
  EXPECT_FALSE(entity->IsActive());

  auto& states = GameStateManager::Instance();
  states.SetGameState(GameState::Menu);
  // Counts calls to Hide, not just visibility: a change between two foreign states must not call
  // Hide on an entity that is already hidden.
  EXPECT_EQ(entity->hides, 0);  // not shown, so nothing to hide
  states.SetGameState(GameState::Shop);
  EXPECT_TRUE(stateObject->ActiveSelf());
  EXPECT_EQ(entity->shows, 1);

  // Showing again while shown does nothing.
  states.OnGameStateChanged.Raise(GameState::Shop);
  // The event was raised by hand, since SetGameState would ignore the repeated state and never
  // reach the entity.
  EXPECT_EQ(entity->shows, 1);

  states.SetGameState(GameState::Game);
  EXPECT_FALSE(stateObject->ActiveSelf());
  EXPECT_EQ(entity->hides, 1);
}

// Driven by its screen, as a screen component.
TEST_F(GameStateTest, SwitchableElementsFollowTheStateWhileShown) {
  auto* screen = world.CreateNode("Screen");
  auto* owner = screen->AddComponent<ScreenBase>();
  auto* controller = screen->AddComponent<GameStateSwitchableController>();
  auto* menuOnly = world.CreateNode("MenuOnly", screen)->AddComponent<GameStateSwitchableUiElement>();
  menuOnly->SetActiveStates({GameState::Menu});
  auto* never = world.CreateNode("Never", screen)->AddComponent<GameStateSwitchableUiElement>();
  never->GetNode().SetActive(false);  // inactive elements are gathered too
  // Placed one level deeper, under "Group", to show that elements are gathered from the whole tree
  // below the screen and not just from its direct children.
  auto* both = world.CreateNode("Both", world.CreateNode("Group", screen))->AddComponent<GameStateSwitchableUiElement>();
  both->SetActiveStates({GameState::Menu, GameState::Shop});

  // Create is when the elements are gathered, so they must all exist by now.
  owner->Create();
  ASSERT_EQ(controller->Elements().size(), 3u);
  auto& states = GameStateManager::Instance();
  states.SetGameState(GameState::Menu);
  owner->Initialize(nullptr);
  owner->Show();

  struct Case {
    GameState state;
    bool menuOnly, both;
  };
  // The first case sets Menu while the state already is Menu, so no event is raised. It passes
  // only if Show itself applied the current state to the elements.
  for (Case c : {Case{GameState::Menu, true, true}, Case{GameState::Shop, false, true},
                 Case{GameState::Game, false, false}}) {
    states.SetGameState(c.state);
    EXPECT_EQ(menuOnly->GetNode().ActiveSelf(), c.menuOnly) << ToString(c.state);
    EXPECT_EQ(both->GetNode().ActiveSelf(), c.both) << ToString(c.state);
    EXPECT_FALSE(never->GetNode().ActiveSelf()) << "empty list shown in " << ToString(c.state);
  }

  owner->Hide(ScreenBaseHideInfo{});
  // The last state was Game, so the element is off. Menu would switch it on if the hidden screen
  // were still listening, which makes this the state that tells the difference.
  states.SetGameState(GameState::Menu);
  EXPECT_FALSE(menuOnly->GetNode().ActiveSelf());  // no longer follows
}

// The shop button and the shop's back button: a click moves the game to the button's state,
// only while its screen shows it.
TEST(ChangeGameStateButtonTest, AClickWhileShownSetsTheButtonsState) {
  eng::TestWorld world;
  std::vector<GameState> raised;
  eng::Subscription watch = GameStateManager::Instance().OnGameStateChanged.Add([&](GameState s) { raised.push_back(s); });
  eng::Node* node = world.CreateNode("ShopButton");
  auto* button = node->AddComponent<eng::Button>();
  auto* toShop = node->AddComponent<ChangeGameStateButton>();
  toShop->SetContent(button, GameState::Shop);
  EXPECT_EQ(toShop->SwitchState(), GameState::Shop);

  button->Press();  // not shown yet
  EXPECT_TRUE(raised.empty());
  toShop->Show();
  toShop->Show();  // shown twice: still one click each
  button->Press();
  button->Press();  // already in the shop: no second change
  // The second press asks for the state the game is already in, and the manager drops it without
  // raising the event.
  EXPECT_EQ(raised, std::vector<GameState>{GameState::Shop});
  toShop->Hide();
  // Moves away from Shop first. A press that still worked would then change the state visibly,
  // whereas in Shop it would go unnoticed.
  GameStateManager::Instance().SetGameState(GameState::Menu);
  button->Press();
  EXPECT_EQ(GameStateManager::Instance().GetGameState(), GameState::Menu);
  // There is no shared fixture here, so the global manager has to be reset by hand before the next
  // test.
  SingletonRegistry::ResetAll();
}

}  // namespace
}  // namespace game
