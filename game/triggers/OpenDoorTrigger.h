#pragma once
// OpenDoorTrigger: a door across the way that opens when a crowd member walks into its zone
// and its condition (CanOpen) holds. Opening fires "Open" on every leaf's animator, shows and
// hides the switcher's objects, switches the blocking colliders off and plays the opening
// sound; a refusal plays the refusal sound and the door tries again at the next entry. An
// open door ignores further entries.
//
// OpenDoorNoLockTrigger always opens; the lock doors (game/locks) open on their lock's outcome.
//
// A door keeps its own state for a checkpoint: restoring one stored while it was closed
// closes it again (leaves back to "Closed", colliders on, switcher back).
// Must not know: what the condition tests (subclasses), who runs lock mini-games.
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"
#include "game/core/ObjectsSwitcher.h"
#include "game/levels/LevelObjectCheckpoint.h"
#include "game/triggers/TriggerBase.h"

namespace eng {
class Animator;
class Collider;
}  // namespace eng

namespace game {

class OpenDoorTrigger : public TriggerBase, public ILevelObjectCheckpoint {
 public:
  static const int OpenTriggerName;  // animator trigger "Open"
  static constexpr const char* ClosedStateName = "Closed";

  void PlayerTeamTrigger(CharacterBase& character) override;

  virtual bool CanOpen() = 0;
  virtual void TryOpen(bool isSuccess);

  bool IsOpened() const { return _isOpened; }
  bool IsOpening() const { return _isOpening; }
  void SetIsOpening(bool opening) { _isOpening = opening; }

  // --- content, for doors built in code ---
  void SetDoorAnimations(std::vector<eng::Ref<eng::Animator>> animators) { _doorAnimations = std::move(animators); }
  void SetBlockingColliders(std::vector<eng::Ref<eng::Collider>> colliders) {
    _collidersForDisableInSuccess = std::move(colliders);
  }
  void SetOpenObjects(ObjectsSwitcher switcher) { _openObjectsSwitcher = std::move(switcher); }
  void SetDoorSounds(std::string opening, std::string notOpening) {
    _openingDoorSound = std::move(opening);
    _notOpeningDoorSound = std::move(notOpening);
  }

  std::function<void()> SaveCheckpointState() override;

  void Describe(eng::Fields& f) override;

 protected:
  // Puts the door back as it stands before its first opening.
  virtual void Close();

 private:
  std::vector<eng::Ref<eng::Animator>> _doorAnimations;  // the leaves; each has "Open" and a "Closed" state
  ObjectsSwitcher _openObjectsSwitcher;                  // enabled objects show once open
  std::vector<eng::Ref<eng::Collider>> _collidersForDisableInSuccess;  // what blocks the way
  std::string _openingDoorSound;
  std::string _notOpeningDoorSound;
  bool _isOpening = false;  // a lock door's mini-game is running
  bool _isOpened = false;
};

class OpenDoorNoLockTrigger : public OpenDoorTrigger {
 public:
  bool CanOpen() override { return true; }
};

}  // namespace game
