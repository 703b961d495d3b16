/*
 * Links the impact settings to their stored field names and turns an impact kind into its name,
 * using the EnumNames table from the header.
 */
#include "game/services/HapticSettings.h"

#include "engine/content/TypeRegistry.h"

namespace game {

const char* ToString(ImpactFeedback feedback) {
  // data() can serve as a C string because the table's names are whole, null-terminated literals.
  // A value without a row ends as "Unknown".
  for (const auto& item : eng::EnumNames<ImpactFeedback>::Items)
    if (item.value == feedback) return item.name.data();
  return "Unknown";
}

void HapticSettings::Describe(eng::Fields& f) {
  f("_mainCurrencyFeedBack", _mainCurrencyFeedBack);
  f("_weaponFeedBack", _weaponFeedBack);
  f("_keyCardFeedBack", _keyCardFeedBack);
  f("_x5ButtonFeedBack", _x5ButtonFeedBack);
  f("_noThanksButtonFeedBack", _noThanksButtonFeedBack);
  f("_reviveButtonFeedBack", _reviveButtonFeedBack);
  f("_restartButtonFeedBack", _restartButtonFeedBack);
  f("_killCharacter", _killCharacter);
  f("_addCharacter", _addCharacter);
  f("_simpleLockProgress", _simpleLockProgress);
  f("_simpleLockProgressComplete", _simpleLockProgressComplete);
  f("_fingerprintLockOpenNumber", _fingerprintLockOpenNumber);
  f("_fingerprintLockScan", _fingerprintLockScan);
  f("_finishCharacter", _finishCharacter);
}

ENG_ASSET(HapticSettings);

}  // namespace game
