#pragma once
// Doors closed by a lock mini-game. The first crowd member to reach one starts its lock (once:
// later entries do nothing); the door then follows the lock's outcome: it opens when the lock
// was opened or skipped and plays its refusal when the lock failed.
#include "game/locks/LockTypes.h"
#include "game/triggers/OpenDoorTrigger.h"

namespace game {

class LockController;

class LockTriggerBase : public OpenDoorTrigger {
 public:
  void PlayerTeamTrigger(CharacterBase& character) override;
  bool CanOpen() override { return _lockOpened; }
  // The lock's answer.
  void OpenLock(bool isWin);

 protected:
  virtual void RunLockOpening(LockController& locks) = 0;
  void Close() override;

 private:
  bool _lockOpened = false;
};

class OpenSimpleLockTrigger : public LockTriggerBase {
 public:
  SimpleLockSettings& Settings() { return _simpleLockSettings; }
  void Describe(eng::Fields& f) override;

 protected:
  void RunLockOpening(LockController& locks) override;

 private:
  SimpleLockSettings _simpleLockSettings;
};

class OpenElectroLockTrigger : public LockTriggerBase {
 public:
  ElectroLockSettings& Settings() { return _electroLockSettings; }
  void Describe(eng::Fields& f) override;

 protected:
  void RunLockOpening(LockController& locks) override;

 private:
  ElectroLockSettings _electroLockSettings;
};

class OpenFingerPrintLockTrigger : public LockTriggerBase {
 public:
  FingerPrintLockSettings& Settings() { return _lockSettings; }
  void Describe(eng::Fields& f) override;

 protected:
  void RunLockOpening(LockController& locks) override;

 private:
  FingerPrintLockSettings _lockSettings;
};

}  // namespace game
