#pragma once
// The names of the sound effects several game moments play. A settings asset at the
// resource folder's root ("SoundSettings.asset"); read-only. An empty name plays nothing.
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "game/core/ScriptableSingleton.h"

namespace game {

class SoundSettings : public ScriptableSingleton<SoundSettings> {
 public:
  void Describe(eng::Fields& f) override;

  const std::vector<std::string>& PickUpCharacterSounds() const { return _pickUpCharacterSounds; }
  const std::string& PlayerPickUpWeaponSound() const { return _playerPickUpWeaponSound; }
  const std::vector<std::string>& AttackSounds() const { return _attackSounds; }
  const std::string& ReviveTimerChangeValueSound() const { return _reviveTimerChangeValueSound; }
  const std::string& FillingSound() const { return _fillingSound; }
  const std::string& OpenedPinSound() const { return _openedPinSound; }
  const std::string& OpenedLockSound() const { return _openedLockSound; }
  const std::string& ShowTransition() const { return _showTransition; }
  const std::string& HideTransition() const { return _hideTransition; }
  // One is played when a crowd member is killed.
  const std::vector<std::string>& MemberKilledSounds() const { return _memberKilledSounds; }

  std::vector<std::string> _pickUpCharacterSounds;
  std::string _playerPickUpWeaponSound;
  std::vector<std::string> _attackSounds;
  std::string _reviveTimerChangeValueSound;
  std::string _fillingSound;
  std::string _openedPinSound;
  std::string _openedLockSound;
  std::string _showTransition;
  std::string _hideTransition;
  std::vector<std::string> _memberKilledSounds;
};

}  // namespace game
