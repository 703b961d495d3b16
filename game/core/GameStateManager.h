#pragma once
// GameStateManager: the game-state machine. Holds the current GameState, runs the one
// registered transition callback for a (new, previous) pair and then raises
// OnGameStateChanged. Everything that shows or hides by state subscribes to that event.
//
// The node found under the name "GameStateManager" carries a LocalGameStateManager, which
// registers the transition that shows the menu screen. The screens code sets
// ShowMenuScreen; the state machine knows nothing of screens.
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "engine/scene/Event.h"
#include "game/core/GameState.h"
#include "game/core/SingletonComponent.h"

namespace game {

struct GameStateSwitchInfo {
  GameState PrevState = GameState::None;
  std::function<void()> Callback;  // may be empty
};

class GameStateManager : public SingletonComponent<GameStateManager> {
 public:
  // Raised after every change of state, with the new state.
  eng::Event<GameState> OnGameStateChanged;

  GameState GetGameState() const { return _gameState; }
  // Setting the current value does nothing. A change made while a change is being applied
  // (from a transition callback or an OnGameStateChanged handler) is applied after it, so
  // subscribers always see the states in the order they were set.
  void SetGameState(GameState value);

  // Nodes without a template get the game's own manager.
  static GameStateManager* AddFreshComponent(eng::Node& node);

 protected:
  // Registers `callback` for each previous state, in order.
  void RegisterState(GameState state, std::initializer_list<GameState> prevStates,
                     const std::function<void()>& callback);
  void RegisterState(GameState state, GameState prevState, std::function<void()> callback);

 private:
  void Apply(GameState value);

  std::map<GameState, std::vector<GameStateSwitchInfo>> _registeredStates;
  GameState _gameState = GameState::None;
  bool _applying = false;
  std::deque<GameState> _queued;
};

class LocalGameStateManager : public GameStateManager {
 public:
  // Shows the menu screen without show data; set by the screens code. Runs on reaching Menu
  // from Game, Menu, None or Shop.
  std::function<void()> ShowMenuScreen;

  void Initialize() override;

  // The scene's manager as the game's own subclass, or nullptr when content put a plain one.
  static LocalGameStateManager* Local();
};

}  // namespace game
