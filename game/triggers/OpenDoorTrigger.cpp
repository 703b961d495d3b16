/*
 * Moves a door between closed and open. An entry passes the answer of CanOpen to TryOpen, which
 * refuses with a sound or opens leaves, objects and colliders together; Close undoes those same
 * steps. A checkpoint saved before opening calls Close on restore.
 */
#include "game/triggers/OpenDoorTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "game/services/SoundManager.h"

namespace game {

// Only the no-lock door is registered here: OpenDoorTrigger leaves CanOpen pure virtual and cannot
// be created itself.
ENG_COMPONENT(OpenDoorNoLockTrigger);

const int OpenDoorTrigger::OpenTriggerName = eng::Animator::StringToHash("Open");

namespace {
void PlayDoorSound(const std::string& name) {
  if (!name.empty()) SoundManager::Instance().PlaySfx(name);
}
}  // namespace

void OpenDoorTrigger::Describe(eng::Fields& f) {
  TriggerBase::Describe(f);
  f("_doorAnimations", _doorAnimations);
  f("_openObjectsSwitcher", _openObjectsSwitcher);
  f("_collidersForDisableInSuccess", _collidersForDisableInSuccess);
  f("_openingDoorSound", _openingDoorSound);
  f("_notOpeningDoorSound", _notOpeningDoorSound);
}

void OpenDoorTrigger::PlayerTeamTrigger(CharacterBase& character) {
  TriggerBase::PlayerTeamTrigger(character);
  // A lock door whose mini-game runs waits for its answer.
  if (_isOpened || _isOpening) return;
  TryOpen(CanOpen());
}

void OpenDoorTrigger::TryOpen(bool isSuccess) {
  if (!isSuccess) {
    PlayDoorSound(_notOpeningDoorSound);
    return;
  }
  // Set only on success, so a refused door is asked again at the next entry.
  _isOpened = true;
  for (auto& animator : _doorAnimations)
    if (animator) animator->SetTrigger(OpenTriggerName);
  _openObjectsSwitcher.SwitchActivity(true);
  for (auto& collider : _collidersForDisableInSuccess)
    if (collider) collider->SetEnabled(false);
  PlayDoorSound(_openingDoorSound);
}

void OpenDoorTrigger::Close() {
  _isOpened = false;
  _isOpening = false;
  for (auto& animator : _doorAnimations)
    if (animator) {
      // An "Open" trigger still waiting to be consumed would swing the leaf open again after the
      // jump to the closed state.
      animator->ResetTrigger(OpenTriggerName);
      animator->Play(ClosedStateName);
    }
  _openObjectsSwitcher.SwitchActivity(false);
  for (auto& collider : _collidersForDisableInSuccess)
    if (collider) collider->SetEnabled(true);
}

std::function<void()> OpenDoorTrigger::SaveCheckpointState() {
  // An open door stays open: the way it cleared is part of what the checkpoint reached.
  if (_isOpened) return {};
  eng::Ref<OpenDoorTrigger> self(this);
  return [self] {
    // The flags are read at restore time, so a door untouched since the save is left alone, while
    // one still waiting on its lock is reset too.
    if (OpenDoorTrigger* door = self.Get())
      if (door->_isOpened || door->_isOpening) door->Close();
  };
}

}  // namespace game
