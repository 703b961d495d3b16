/*
 * Binds each effect name or list of names to a content field. The quoted keys are what the asset's
 * fields are matched by, so renaming one here means renaming it in the asset too.
 */
#include "game/services/SoundSettings.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void SoundSettings::Describe(eng::Fields& f) {
  f("_pickUpCharacterSounds", _pickUpCharacterSounds);
  f("_playerPickUpWeaponSound", _playerPickUpWeaponSound);
  f("_attackSounds", _attackSounds);
  f("_reviveTimerChangeValueSound", _reviveTimerChangeValueSound);
  f("_fillingSound", _fillingSound);
  f("_openedPinSound", _openedPinSound);
  f("_openedLockSound", _openedLockSound);
  f("_showTransition", _showTransition);
  f("_hideTransition", _hideTransition);
  f("_memberKilledSounds", _memberKilledSounds);
}

ENG_ASSET(SoundSettings);

}  // namespace game
