/*
 * SetGameState is the only way in. It applies the value at once or, when called from inside a
 * change, queues it for the outer call to work off. Apply does one transition: it stores the new
 * state, runs the callback registered for the pair, then raises the event.
 */
#include "game/core/GameStateManager.h"

#include "engine/content/Fields.h"

namespace game {

const char* ToString(GameState state) {
  switch (state) {
    case GameState::None: return "None";
    case GameState::Menu: return "Menu";
    case GameState::Game: return "Game";
    case GameState::Shop: return "Shop";
    case GameState::Loading: return "Loading";
    case GameState::LevelsScreen: return "LevelsScreen";
    case GameState::Finish: return "Finish";
    case GameState::Guns: return "Guns";
  }
  return "Unknown";
}

GameStateManager* GameStateManager::AddFreshComponent(eng::Node& node) {
  return node.AddComponent<LocalGameStateManager>();
}

void GameStateManager::SetGameState(GameState value) {
  // If a callback run on reaching Menu sets Shop, Shop waits here until Menu's event has been
  // raised. Otherwise subscribers would hear Shop first and Menu last, while the state was Shop.
  if (_applying) {
    _queued.push_back(value);
    return;
  }
  _applying = true;
  Apply(value);
  while (!_queued.empty()) {
    GameState next = _queued.front();
    _queued.pop_front();
    Apply(next);
  }
  _applying = false;
}

void GameStateManager::Apply(GameState value) {
  // Compared when applied, not when queued: with Shop queued twice, the second finds Shop already
  // current and raises nothing.
  if (value == _gameState) return;
  GameState previous = _gameState;
  // Stored before the callback runs, so code called from it already reads the new state.
  _gameState = value;
  auto it = _registeredStates.find(value);
  if (it != _registeredStates.end()) {
    // Only the first registration of a pair runs. Copied: a callback may register more.
    std::vector<GameStateSwitchInfo> infos = it->second;
    for (const auto& info : infos) {
      if (info.PrevState != previous) continue;
      if (info.Callback) info.Callback();
      break;
    }
  }
  OnGameStateChanged.Raise(value);
}

void GameStateManager::RegisterState(GameState state, std::initializer_list<GameState> prevStates,
                                     const std::function<void()>& callback) {
  for (GameState prev : prevStates) RegisterState(state, prev, callback);
}

void GameStateManager::RegisterState(GameState state, GameState prevState, std::function<void()> callback) {
  _registeredStates[state].push_back({prevState, std::move(callback)});
}

void LocalGameStateManager::Initialize() {
  GameStateManager::Initialize();
  RegisterState(GameState::Menu, {GameState::Game, GameState::Menu, GameState::None, GameState::Shop}, [this] {
    // Read at each transition rather than at registration, so the screens code may set it after
    // Initialize; while it is empty, the transition shows nothing.
    if (ShowMenuScreen) ShowMenuScreen();
  });
}

LocalGameStateManager* LocalGameStateManager::Local() {
  return dynamic_cast<LocalGameStateManager*>(&GameStateManager::Instance());
}

ENG_COMPONENT(GameStateManager);
ENG_COMPONENT(LocalGameStateManager);

}  // namespace game
