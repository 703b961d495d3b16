#pragma once
// LockController: the level's runner of lock mini-games, one at a time. A lock door asks it to
// start a lock of its kind; it builds the lock far above the level behind the transition,
// points the camera at it, takes the drag from the crowd and shows the lock's screen. When the
// lock ends it shows the finish screen for a moment (not after a skip), then, behind another
// transition, hands the outcome to the door, gives the camera and the drag back to the crowd,
// destroys the lock and either shows the game screen or loses the level with the lock's lose
// type.
#include <functional>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/DelayManager.h"
#include "game/locks/LockTypes.h"

namespace eng {
class Template;
}

namespace game {

class BaseLockController;
class LevelBase;

class LockController : public eng::Component {
 public:
  static constexpr float LockHeight = 1000.0f;

  using OpenCallback = std::function<void(bool isWin)>;

  BaseLockController* CurrentLockController() const { return _currentLock.Get(); }
  void OpeningSimpleLock(OpenCallback callback, const SimpleLockSettings& settings);
  void OpeningElectroLock(OpenCallback callback, const ElectroLockSettings& settings);
  void OpeningFingerPrintLock(OpenCallback callback, const FingerPrintLockSettings& settings);
  // Ends the running lock as opened and skipped.
  void SkipCurrentLock();
  // A lock is between its start and its hand-back to the level.
  bool IsRunning() const { return _running; }

  // The controller whose lock runs now, else the one of the level being played, if any.
  static LockController* OfCurrentLevel();

  void SetTemplates(eng::Template* simple, eng::Template* electro, eng::Template* fingerPrint);
  void SetLockOpeningDelay(float seconds) { _lockOpeningDelay = seconds; }
  void Describe(eng::Fields& f) override;
  void OnDestroyed() override;

 private:
  void SetupLock(eng::Template* source, OpenCallback callback, const BaseLockSettings& settings);
  void OpeningLock();
  void OpenLock(bool isWin, bool isSkipped);
  void ReturnToLevel(bool isWin);
  LevelBase* Level() const;

  float _lockOpeningDelay = 1.0f;
  eng::Ref<eng::Template> _simpleLockTemplate;
  eng::Ref<eng::Template> _electroLockTemplate;
  eng::Ref<eng::Template> _fingerPrintLockTemplate;
  eng::Ref<BaseLockController> _currentLock;
  OpenCallback _openCallback;
  eng::Subscription _openSubscription;
  DelayHandle _returnCall;
  bool _running = false;
  static eng::Ref<LockController> _runningController;
};

}  // namespace game
