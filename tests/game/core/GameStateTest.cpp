#include <string>
#include <vector>

#include "game/core/GameStateEntity.h"
#include "game/core/GameStateManager.h"
#include "game/core/GameStateSwitchable.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

struct TestStateManager : GameStateManager {
  using GameStateManager::RegisterState;
};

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
  Manager().RegisterState(GameState::Menu, GameState::None, [&] { ++calls; });
  Manager().SetGameState(GameState::Menu);
  Manager().SetGameState(GameState::Menu);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(raised, std::vector<GameState>{GameState::Menu});
}

TEST_F(GameStateTest, UnregisteredTransitionStillRaisesTheEvent) {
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
  EXPECT_EQ(entity->hides, 0);  // not shown, so nothing to hide
  states.SetGameState(GameState::Shop);
  EXPECT_TRUE(stateObject->ActiveSelf());
  EXPECT_EQ(entity->shows, 1);

  // Showing again while shown does nothing.
  states.OnGameStateChanged.Raise(GameState::Shop);
  EXPECT_EQ(entity->shows, 1);

  states.SetGameState(GameState::Game);
  EXPECT_FALSE(stateObject->ActiveSelf());
  EXPECT_EQ(entity->hides, 1);
}

TEST_F(GameStateTest, SwitchableElementsFollowTheStateWhileShown) {
  auto* screen = world.CreateNode("Screen");
  auto* controller = screen->AddComponent<GameStateSwitchableController>();
  auto* menuOnly = world.CreateNode("MenuOnly", screen)->AddComponent<GameStateSwitchableUiElement>();
  menuOnly->SetActiveStates({GameState::Menu});
  auto* never = world.CreateNode("Never", screen)->AddComponent<GameStateSwitchableUiElement>();
  never->GetNode().SetActive(false);  // inactive elements are gathered too
  auto* both = world.CreateNode("Both", world.CreateNode("Group", screen))->AddComponent<GameStateSwitchableUiElement>();
  both->SetActiveStates({GameState::Menu, GameState::Shop});

  controller->Create();
  ASSERT_EQ(controller->Elements().size(), 3u);
  auto& states = GameStateManager::Instance();
  states.SetGameState(GameState::Menu);
  controller->Show();

  struct Case {
    GameState state;
    bool menuOnly, both;
  };
  for (Case c : {Case{GameState::Menu, true, true}, Case{GameState::Shop, false, true},
                 Case{GameState::Game, false, false}}) {
    states.SetGameState(c.state);
    EXPECT_EQ(menuOnly->GetNode().ActiveSelf(), c.menuOnly) << ToString(c.state);
    EXPECT_EQ(both->GetNode().ActiveSelf(), c.both) << ToString(c.state);
    EXPECT_FALSE(never->GetNode().ActiveSelf()) << "empty list shown in " << ToString(c.state);
  }

  controller->Hide();
  states.SetGameState(GameState::Menu);
  EXPECT_FALSE(menuOnly->GetNode().ActiveSelf());  // no longer follows
}

}  // namespace
}  // namespace game
