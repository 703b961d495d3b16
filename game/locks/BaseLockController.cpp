/*
 * Carries one lock from its opening screen to its single outcome. The public ShowLockScreen stores
 * the callback and goes by way of the tutorial or straight to the virtual one; PrepareLock then
 * starts the countdown that OnFrame steps. A win, a skip and a timeout all meet in EndGame.
 */
#include "game/locks/BaseLockController.h"

#include "engine/content/Fields.h"
#include "engine/platform/SaveStore.h"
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

std::string BaseLockController::TutorialSeenKey(game::TutorialType type) {
  for (const auto& item : eng::EnumNames<game::TutorialType>::Items)
    if (item.value == type) return "lock_tutorial_seen_" + std::string(item.name);
  return "lock_tutorial_seen_" + std::to_string(static_cast<int>(type));
}

void BaseLockController::ShowLockScreen(std::function<void()> callback) {
  _showCallback = std::move(callback);
  // A tutorial teaches the lock before its first play: a replayed level, or the next lock of
  // the kind, goes straight to the lock.
  const std::string seenKey = TutorialSeenKey(TutorialType());
  if (_settings && _settings->IsTutorial && LockPresenter::Current().ShowTutorial &&
      !eng::SaveStore::Shared().Load<bool>(seenKey, false)) {
    // The tutorial may outlive the lock, so the handler holds a reference it can test instead of a
    // bare pointer.
    eng::Ref<BaseLockController> self(this);
    LockPresenter::Current().ShowTutorial(TutorialType(), [self, seenKey] {
      // Remembered once closed, so a tutorial cut short by a crash comes again.
      eng::SaveStore::Shared().Save<bool>(seenKey, true);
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
  // Tested before the subtraction, so listeners can see a value just below zero: 0.01 left and a
  // frame of 0.016 report -0.006, and the lock fails on the next frame.
  if (_gameTime <= 0.0f) {
    EndGame(false, false);
    return;
  }
  _gameTime -= GetScene().GetClock().deltaTime;
  GameTimeChangedEvent(_gameTime);
}

void BaseLockController::EndGame(bool isOpenLock, bool isSkipped) {
  // Stopped even on a lock that has already ended, since SetTimerActive can have started it again.
  _isTimerActive = false;
  if (_isEnded) return;
  // Both flags are set before the event, so a handler that reads the outcome or ends the lock
  // again finds it settled.
  _isEnded = true;
  _isOpen = isOpenLock;
  OpenLockEvent(isOpenLock, isSkipped);
}

}  // namespace game
