#pragma once
// GameStateEntity<T>: a scene service shown in exactly one game state and hidden in every
// other. Showing switches its state object on and points the level's camera at the entity
// (its camera setting and camera point); hiding switches the object off and gives the camera
// its previous target back. It starts hidden. Subclasses (the shop's entity) add what happens
// around showing and hiding.
#include <string>

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/GameStateEntityCamera.h"
#include "game/core/GameStateManager.h"
#include "game/core/SingletonComponent.h"

namespace game {

template <class T>
class GameStateEntity : public SingletonComponent<T> {
 public:
  void Initialize() override {
    SingletonComponent<T>::Initialize();
    _stateSubscription = GameStateManager::Instance().OnGameStateChanged.Add(
        [this](GameState state) { OnGameStateChangedHandler(state); });
    SwitchActivity(false, true);
  }

  virtual void Show() {
    SwitchActivity(true, false);
    GameStateEntityCamera::Show(_cameraType, _cameraPoint.Get(), _prevCameraPoint);
  }
  virtual void Hide() {
    SwitchActivity(false, false);
    GameStateEntityCamera::Hide(_cameraPoint.Get(), _prevCameraPoint);
  }
  virtual void SwitchActivity(bool isActive, bool /*isInitialize*/) {
    _isActive = isActive;
    if (eng::Node* object = _stateObject.Get()) object->SetActive(isActive);
  }

  bool IsActive() const { return _isActive; }
  GameState State() const { return _gameState; }

  // Content fields, until they are loaded from templates.
  void SetContent(GameState gameState, eng::Node* stateObject, std::string cameraType = {},
                  eng::Node* cameraPoint = nullptr) {
    _gameState = gameState;
    _stateObject = stateObject;
    _cameraType = std::move(cameraType);
    _cameraPoint = cameraPoint;
  }

  void Describe(eng::Fields& f) override {
    f("_stateObject", _stateObject);
    f("_gameState", _gameState);
    f("_cameraPoint", _cameraPoint);
    f("_cameraType", _cameraType);
  }

 protected:
  eng::Ref<eng::Node> _stateObject;  // switched on while shown; may be empty
  GameState _gameState = GameState::None;
  eng::Ref<eng::Node> _cameraPoint;  // followed by the camera while shown; optional
  std::string _cameraType;           // camera setting name while shown; may be empty
  bool _isActive = false;
  eng::Ref<eng::Node> _prevCameraPoint;  // the camera's target before showing

 private:
  void OnGameStateChangedHandler(GameState newState) {
    if (newState == _gameState) {
      if (!_isActive) Show();
    } else if (_isActive) {
      Hide();
    }
  }

  eng::Subscription _stateSubscription;
};

}  // namespace game
