/*
 * Takes one door lock from request to return: clones the template for its kind, hands it the
 * settings and swaps camera and screens under LockPresenter's cover. Control passes from SetupLock
 * to OpeningLock, then on the lock's event to OpenLock, and last to ReturnToLevel, which reports
 * the result to the door's callback. The covered and delayed steps may run later, so they hold a
 * Ref and check it. _running admits one lock at a time, and the static _runningController lets
 * OfCurrentLevel find the busy controller.
 */
#include "game/locks/LockController.h"

#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraController.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/locks/BaseLockController.h"
#include "game/locks/LockPresenter.h"
#include "game/locks/LockScreens.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"

namespace game {

ENG_COMPONENT(LockController);

void LockController::Describe(eng::Fields& f) {
  f("_lockOpeningDelay", _lockOpeningDelay);
  f("_simpleLockTemplate", _simpleLockTemplate);
  f("_electroLockTemplate", _electroLockTemplate);
  f("_fingerPrintLockTemplate", _fingerPrintLockTemplate);
}

void LockController::SetTemplates(eng::Template* simple, eng::Template* electro, eng::Template* fingerPrint) {
  _simpleLockTemplate = simple;
  _electroLockTemplate = electro;
  _fingerPrintLockTemplate = fingerPrint;
}

eng::Ref<LockController> LockController::_runningController;

// A controller with a running lock wins over the one the current level would give.
LockController* LockController::OfCurrentLevel() {
  if (LockController* running = _runningController.Get()) return running;
  LevelsManager* levels = LevelsManager::TryGetInstance();
  LevelBase* level = levels ? levels->CurrentLevel() : nullptr;
  return level ? level->GetLockController() : nullptr;
}

// Prefers the level this node sits under and falls back to the manager's current level when no
// ancestor is one.
LevelBase* LockController::Level() const {
  for (eng::Node* node = &GetNode(); node; node = node->Parent())
    if (LevelBase* level = node->GetComponent<LevelBase>()) return level;
  LevelsManager* levels = LevelsManager::TryGetInstance();
  return levels ? levels->CurrentLevel() : nullptr;
}

void LockController::OpeningSimpleLock(OpenCallback callback, const SimpleLockSettings& settings) {
  SetupLock(_simpleLockTemplate.Get(), std::move(callback), settings);
}
void LockController::OpeningElectroLock(OpenCallback callback, const ElectroLockSettings& settings) {
  SetupLock(_electroLockTemplate.Get(), std::move(callback), settings);
}
void LockController::OpeningFingerPrintLock(OpenCallback callback, const FingerPrintLockSettings& settings) {
  SetupLock(_fingerPrintLockTemplate.Get(), std::move(callback), settings);
}

void LockController::SetupLock(eng::Template* source, OpenCallback callback, const BaseLockSettings& settings) {
  // A refused request leaves the running lock and its callback untouched; the new callback is not
  // called.
  if (_running) {
    eng::Log::Warning("A lock is already running; '" + GetNode().Path() + "' starts no second one");
    return;
  }
  BaseLockController* lock = nullptr;
  if (source)
    if (eng::Node* node = eng::Clone(*source, &GetNode())) {
      node->SetPosition({0.0f, LockHeight, 0.0f});
      node->SetRotation(glm::quat(1, 0, 0, 0));
      lock = node->GetComponentInChildren<BaseLockController>();
      // A clone without a lock component is removed, and the door then takes the same path as one
      // without a template.
      if (!lock) GetScene().Destroy(node);
    }
  if (!lock) {
    // A door whose lock cannot be built would shut the level for good: say so and let it open.
    eng::Log::Error("Lock controller '" + GetNode().Path() + "' has no lock template for this door; it opens");
    if (callback) callback(true);
    return;
  }
  // All state is stored before RunCovered, because OpeningLock reads _currentLock and may be
  // called at once.
  _running = true;
  _runningController = this;
  _currentLock = lock;
  _openCallback = std::move(callback);
  lock->SetSettings(settings);
  eng::Ref<LockController> self(this);
  LockPresenter::Current().RunCovered([self] {
    if (LockController* controller = self.Get()) controller->OpeningLock();
  });
}

void LockController::OpeningLock() {
  BaseLockController* lock = _currentLock.Get();
  if (!lock) return;
  LevelBase* level = Level();
  if (CameraController* camera = level ? level->GetCameraController() : nullptr) {
    camera->SetNewCameraInfo(lock->CameraType());
    camera->SetCurrentTarget(&lock->GetNode());
  }
  if (level) level->SetActiveCrowd(false);
  // Subscribed before the screen is shown and PrepareLock runs, so even a lock that ends at once
  // is heard.
  _openSubscription = lock->OpenLockEvent.Add([this](bool isWin, bool isSkipped) { OpenLock(isWin, isSkipped); });
  eng::Ref<BaseLockController> locked(lock);
  lock->ShowLockScreen([locked] {
    if (BaseLockController* running = locked.Get()) running->PrepareLock();
  });
}

void LockController::OpenLock(bool isWin, bool isSkipped) {
  ScreensManager* screens = ScreensManager::TryGetInstance();
  if (!isSkipped && screens)
    if (auto* finish = screens->ShowScreen<FinishLockScreen>()) finish->GameOver(isWin);
  // Dropping the subscription lets one lock lead to one return, even if its event is raised again.
  _openSubscription.Reset();
  eng::Ref<LockController> self(this);
  auto back = [self, isWin, isSkipped] {
    LockController* controller = self.Get();
    if (!controller) return;
    if (!isSkipped)
      if (ScreensManager* manager = ScreensManager::TryGetInstance()) manager->HideScreen<FinishLockScreen>();
    LockPresenter::Current().RunCovered([self, isWin] {
      if (LockController* c = self.Get()) c->ReturnToLevel(isWin);
    });
  };
  _returnCall.Cancel();
  // A skipped lock returns at once with no finish screen; otherwise the result stays up for
  // _lockOpeningDelay.
  if (isSkipped)
    back();
  else
    _returnCall = DelayManager::Instance().ExecuteInTime(_lockOpeningDelay, back);
}

void LockController::ReturnToLevel(bool isWin) {
  BaseLockController* lock = _currentLock.Get();
  // Copied into a string because it is still needed after the lock is destroyed below.
  std::string loseType = lock ? std::string(lock->LoseType()) : std::string();
  // Moved out and cleared first, so the callback runs once. _running is still true during the
  // call, so a lock requested from inside it is refused.
  OpenCallback callback = std::move(_openCallback);
  _openCallback = nullptr;
  if (callback) callback(isWin);
  LevelBase* level = Level();
  if (level) {
    level->SetCameraFollowCrowd("FollowCrowdCamera");
    level->SetActiveCrowd(true);
  }
  if (lock) GetScene().Destroy(&lock->GetNode());
  _running = false;
  if (_runningController.Get() == this) _runningController = nullptr;
  if (isWin) {
    if (ScreensManager* screens = ScreensManager::TryGetInstance()) screens->ShowScreen<GameScreen>();
  } else if (level) {
    // The finish type is set before FinishLevel so that it is in place when the level ends.
    level->SetFinishType(loseType);
    level->FinishLevel(false);
  }
}

void LockController::SkipCurrentLock() {
  if (BaseLockController* lock = _currentLock.Get()) lock->SkipLock();
}

// Drops the pending return and the lock's subscription, whose lambda holds a plain this.
void LockController::OnDestroyed() {
  _returnCall.Cancel();
  _openSubscription.Reset();
}

}  // namespace game
