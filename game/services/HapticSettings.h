/*
 * Pairs game moments with impact kinds, one field and one read accessor per moment. The
 * initializers are the starting values, and Describe exposes the fields by name so that content
 * can set others. The EnumNames specialization at the end gives the kinds their texts, which
 * ToString searches. A chosen kind becomes a vibration only when it is passed to
 * HapticManager::Impact.
 */
#pragma once
// Which impact each game moment plays. A settings asset at the resource folder's root
// ("HapticSettings.asset"); read-only.
#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "game/core/ScriptableSingleton.h"

namespace game {

// None is 7, not 0, so a zero-initialized ImpactFeedback means Light; a moment that should stay
// still must name None. A new kind also needs a row in EnumNames below and a case in PulseOf, or
// it is shown as "Unknown" and felt as nothing.
enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2, Selection = 3, Success = 4, Warning = 5, Failure = 6, None = 7 };

// The result points to static text, so the caller neither frees it nor has to copy it.
const char* ToString(ImpactFeedback feedback);

class HapticSettings : public ScriptableSingleton<HapticSettings> {
 public:
  void Describe(eng::Fields& f) override;

  ImpactFeedback MainCurrencyFeedBack() const { return _mainCurrencyFeedBack; }
  ImpactFeedback WeaponFeedBack() const { return _weaponFeedBack; }
  ImpactFeedback KeyCardFeedBack() const { return _keyCardFeedBack; }
  ImpactFeedback X5ButtonFeedBack() const { return _x5ButtonFeedBack; }
  ImpactFeedback NoThanksButtonFeedBack() const { return _noThanksButtonFeedBack; }
  ImpactFeedback ReviveButtonFeedBack() const { return _reviveButtonFeedBack; }
  ImpactFeedback RestartButtonFeedBack() const { return _restartButtonFeedBack; }
  ImpactFeedback KillCharacter() const { return _killCharacter; }
  ImpactFeedback AddCharacter() const { return _addCharacter; }
  ImpactFeedback SimpleLockProgress() const { return _simpleLockProgress; }
  ImpactFeedback SimpleLockProgressComplete() const { return _simpleLockProgressComplete; }
  ImpactFeedback FingerprintLockOpenNumber() const { return _fingerprintLockOpenNumber; }
  ImpactFeedback FingerprintLockScan() const { return _fingerprintLockScan; }
  ImpactFeedback FinishCharacter() const { return _finishCharacter; }

  // Used when no other value is set. Light here means a 20 ms pulse on a controller, the Medium of
  // the next two fields 35 ms.
  ImpactFeedback _mainCurrencyFeedBack = ImpactFeedback::Light;
  ImpactFeedback _weaponFeedBack = ImpactFeedback::Medium;
  ImpactFeedback _keyCardFeedBack = ImpactFeedback::Medium;
  ImpactFeedback _x5ButtonFeedBack = ImpactFeedback::Selection;
  ImpactFeedback _noThanksButtonFeedBack = ImpactFeedback::Selection;
  ImpactFeedback _reviveButtonFeedBack = ImpactFeedback::Selection;
  ImpactFeedback _restartButtonFeedBack = ImpactFeedback::Selection;
  ImpactFeedback _killCharacter = ImpactFeedback::Heavy;
  ImpactFeedback _addCharacter = ImpactFeedback::Light;
  // Light for progress and Success for completion: on a controller that is 20 ms against a
  // stronger 60 ms, so the end of the lock stands out from its steps.
  ImpactFeedback _simpleLockProgress = ImpactFeedback::Light;
  ImpactFeedback _simpleLockProgressComplete = ImpactFeedback::Success;
  ImpactFeedback _fingerprintLockOpenNumber = ImpactFeedback::Medium;
  ImpactFeedback _fingerprintLockScan = ImpactFeedback::Light;
  ImpactFeedback _finishCharacter = ImpactFeedback::Success;
};

}  // namespace game

// Stands outside namespace game because a specialization of an eng template must be declared in a
// namespace that encloses eng. Code that uses EnumNames for this enum has to include this header
// first.
template <>
struct eng::EnumNames<game::ImpactFeedback> {
  // ToString compares values, not positions, so the order of the rows does not affect it.
  static constexpr eng::EnumName<game::ImpactFeedback> Items[] = {
      {"Light", game::ImpactFeedback::Light},         {"Medium", game::ImpactFeedback::Medium},
      {"Heavy", game::ImpactFeedback::Heavy},         {"Selection", game::ImpactFeedback::Selection},
      {"Success", game::ImpactFeedback::Success},     {"Warning", game::ImpactFeedback::Warning},
      {"Failure", game::ImpactFeedback::Failure},     {"None", game::ImpactFeedback::None}};
};
