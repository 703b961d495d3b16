#include "game/locks/BaseLockController.h"

#include "engine/scene/Scene.h"
#include "game/levels/LevelsManager.h"
#include "game/locks/LockPresenter.h"

namespace game {

eng::Subscription BaseLockController::SubscribeOpenLock(std::function<void(bool, bool)> handler) {
  return OpenLockEvent.Add(std::move(handler));
}

void BaseLockController::SetSettings(const BaseLockSettings& settings) {
  _settings = &settings;
  _gameTime = settings.GameTime;
}

void BaseLockController::ShowLockScreen(std::function<void()> callback) {
  _showCallback = std::move(callback);
  if (_settings && _settings->IsTutorial && LockPresenter::Current().ShowTutorial) {
    eng::Ref<BaseLockController> self(this);
    LockPresenter::Current().ShowTutorial(TutorialType(), [self] {
      if (BaseLockController* lock = self.Get()) lock->ShowLockScreen();
    });
    return;
  }
  ShowLockScreen();
}

void BaseLockController::ShowLockScreen() {
  if (_showCallback) _showCallback();
}

void BaseLockController::PrepareLock() {
  if (_isEnded) return;
  _isTimerActive = true;
  if (LevelsManager* levels = LevelsManager::TryGetInstance(); levels && levels->IsDebug()) EndGame(true, false);
}

void BaseLockController::OnFrame() { StepCountdown(); }

void BaseLockController::StepCountdown() {
  if (!_isTimerActive) return;
  if (_gameTime <= 0.0f) {
    EndGame(false, false);
    return;
  }
  _gameTime -= GetScene().GetClock().deltaTime;
  GameTimeChangedEvent(_gameTime);
}

void BaseLockController::EndGame(bool isOpenLock, bool isSkipped) {
  _isTimerActive = false;
  if (_isEnded) return;
  _isEnded = true;
  _isOpen = isOpenLock;
  OpenLockEvent(isOpenLock, isSkipped);
}

}  // namespace game
