/*
 * Starts a lock mini-game when a crowd member enters a door's trigger and lets the lock's answer
 * decide whether the door opens. Control goes from PlayerTeamTrigger through RunLockOpening to the
 * level's lock controller and comes back by callback into OpenLock. The three door kinds differ
 * only in the settings they carry and the controller method they call.
 */
#include "game/locks/LockTriggers.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/levels/LevelBase.h"
#include "game/locks/LockController.h"

namespace game {

ENG_COMPONENT(OpenSimpleLockTrigger);
ENG_COMPONENT(OpenElectroLockTrigger);
ENG_COMPONENT(OpenFingerPrintLockTrigger);

void BaseLockSettings::Describe(eng::Fields& f) {
  f("GameTime", GameTime);
  f("IsTutorial", IsTutorial);
}
void OpenSimpleLockInfo::Describe(eng::Fields& f) {
  f("OpeningAngle", OpeningAngle);
  f("RangeAngle", RangeAngle);
  f("OpenTime", OpenTime);
  f("IsOpen", IsOpen);
}
void SimpleLockSettings::Describe(eng::Fields& f) {
  BaseLockSettings::Describe(f);
  f("LockSetting", LockSetting);
}
void ElectroLockSettingsInfo::Describe(eng::Fields& f) {
  f("Type", Type);
  f("ConnectedMaterial", ConnectedMaterial);
  f("DisconnectedMaterial", DisconnectedMaterial);
}
void ElectroLockSettings::Describe(eng::Fields& f) {
  BaseLockSettings::Describe(f);
  f("Settings", Settings);
  f("ConnectorTypes", ConnectorTypes);
}
void FingerPrintLockSettings::Describe(eng::Fields& f) {
  BaseLockSettings::Describe(f);
  f("NumbersCount", NumbersCount);
}

void LockTriggerBase::PlayerTeamTrigger(CharacterBase& character) {
  TriggerBase::PlayerTeamTrigger(character);
  if (IsOpened() || IsOpening()) return;
  // Set before the lock starts, so further crowd members entering while it runs are turned away by
  // the check above.
  SetIsOpening(true);
  LevelBase* level = Level();
  LockController* locks = level ? level->GetLockController() : nullptr;
  if (!locks) {
    eng::Log::Error("Lock door '" + GetNode().Path() + "' is in a level without a lock controller; it opens");
    // No controller means no answer would ever come and the door would stay in its opening state,
    // so this case is handled as a win.
    OpenLock(true);
    return;
  }
  RunLockOpening(*locks);
}

void LockTriggerBase::OpenLock(bool isWin) {
  // Must be stored before TryOpen, because CanOpen returns this flag.
  _lockOpened = isWin;
  TryOpen(CanOpen());
}

void LockTriggerBase::Close() {
  OpenDoorTrigger::Close();
  // A closed door forgets its win and needs a new one to open again.
  _lockOpened = false;
}

void OpenSimpleLockTrigger::Describe(eng::Fields& f) {
  LockTriggerBase::Describe(f);
  f("_simpleLockSettings", _simpleLockSettings);
}
void OpenSimpleLockTrigger::RunLockOpening(LockController& locks) {
  // The callback goes through a Ref that it checks, so an answer that finds the door gone is
  // dropped.
  eng::Ref<LockTriggerBase> self(this);
  locks.OpeningSimpleLock([self](bool isWin) { if (auto* t = self.Get()) t->OpenLock(isWin); }, _simpleLockSettings);
}

void OpenElectroLockTrigger::Describe(eng::Fields& f) {
  LockTriggerBase::Describe(f);
  f("_electroLockSettings", _electroLockSettings);
}
void OpenElectroLockTrigger::RunLockOpening(LockController& locks) {
  eng::Ref<LockTriggerBase> self(this);
  locks.OpeningElectroLock([self](bool isWin) { if (auto* t = self.Get()) t->OpenLock(isWin); }, _electroLockSettings);
}

void OpenFingerPrintLockTrigger::Describe(eng::Fields& f) {
  LockTriggerBase::Describe(f);
  f("_lockSettings", _lockSettings);
}
void OpenFingerPrintLockTrigger::RunLockOpening(LockController& locks) {
  eng::Ref<LockTriggerBase> self(this);
  locks.OpeningFingerPrintLock([self](bool isWin) { if (auto* t = self.Get()) t->OpenLock(isWin); },
                               _lockSettings);
}

}  // namespace game
