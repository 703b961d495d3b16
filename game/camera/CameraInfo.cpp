/*
 * Binds each camera record to its named content fields and decides whether a setting's special
 * switch values apply.
 */
#include "game/camera/CameraInfo.h"

#include <algorithm>

#include "engine/content/Fields.h"

namespace game {

// Compares whole names, case included, and an empty list applies to nothing: with only
// "MenuCamera" listed, "MenuCamera" matches and "menucamera" does not.
bool CameraCustomSwitchSettings::AppliesTo(std::string_view prevCameraType) const {
  return std::find(PrevCameraTypes.begin(), PrevCameraTypes.end(), prevCameraType) != PrevCameraTypes.end();
}

void CameraCustomSwitchSettings::Describe(eng::Fields& f) {
  f("PrevCameraTypes", PrevCameraTypes);
  f("SwitchDuration", SwitchDuration);
  f("SwitchFollowSpeed", SwitchFollowSpeed);
  f("SwitchLookSpeed", SwitchLookSpeed);
}

// The strings are the keys the content is bound by, so their mixed capitals and odd spelling must
// stay in step with that content.
void CameraInfo::Describe(eng::Fields& f) {
  f("Type", Type);
  f("PositionOffset", PositionOffset);
  f("Angle", Angle);
  f("FollowSpeed", FollowSpeed);
  f("LookSpeed", LookSpeed);
  f("switchDuration", switchDuration);
  f("SwitchAxis", SwitchAxis);
  f("SwitchSettings", SwitchSettings);
  f("SwitchPositionCurve", SwitchPositionCurve);
  f("SwitchRotationCurve", SwitchRotationCurve);
  f("SmoothSpeedsChangeDurationAfterSwitch", SmoothSpeedsChangeDurationAfterSwitch);
  f("SmoothSpeedsChangeCurve", SmoothSpeedsChangeCurve);
  f("useGlobal", useGlobal);
  f("IsUnscaleFollowTime", IsUnscaleFollowTime);
  f("IsUnscaleLookTime", IsUnscaleLookTime);
  f("IsOrtographic", IsOrtographic);
  // Comes after the bindings, since only then do the fields hold loaded values. Zero passes both
  // checks; -0.5 is reported but left in the field.
  if (f.IsLoading()) {
    if (switchDuration < 0.0f) f.Error("switchDuration must not be negative");
    if (SmoothSpeedsChangeDurationAfterSwitch < 0.0f) f.Error("SmoothSpeedsChangeDurationAfterSwitch must not be negative");
  }
}

void CameraShakeInfo::Describe(eng::Fields& f) {
  f("Duration", Duration);
  f("Amount", Amount);
  f("DecreaseFactor", DecreaseFactor);
  f("IsUnscale", IsUnscale);
}

void CameraSizeInfo::Describe(eng::Fields& f) {
  f("Size", Size);
  f("Duration", Duration);
}

}  // namespace game
