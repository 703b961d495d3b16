#pragma once
// The records that describe how the camera sits and moves: one CameraInfo per named
// setting, the special switch values used when coming from certain settings, the shake and
// the size change. Plain value records with their content fields.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Curve.h"
#include "game/core/VectorUtills.h"

namespace eng {
class Fields;
}

namespace game {

// Switch values that replace a setting's own when the camera comes from one of the listed
// settings (a quick cut back from a lock, a slow glide from the menu).
struct CameraCustomSwitchSettings {
  std::vector<std::string> PrevCameraTypes;  // setting names this applies to
  float SwitchDuration = 0.0f;               // seconds
  float SwitchFollowSpeed = 0.0f;
  float SwitchLookSpeed = 0.0f;

  bool AppliesTo(std::string_view prevCameraType) const;
  void Describe(eng::Fields& f);
};

// One named camera setting: where the camera sits relative to its target, how it turns, and
// how a switch to it blends.
struct CameraInfo {
  std::string Type;                  // the setting's name (CameraTypes)
  glm::vec3 PositionOffset{0.0f};    // camera position relative to the target
  glm::vec3 Angle{0.0f};             // Euler degrees, used when there is no look target
  float FollowSpeed = 5.0f;          // smoothing speeds once the switch is over, per second
  float LookSpeed = 5.0f;
  float switchDuration = 1.0f;       // seconds of a normal switch
  VectorAxis SwitchAxis = VectorAxis::All;  // offset components that blend; the others go to 0
  CameraCustomSwitchSettings SwitchSettings;
  eng::Curve SwitchPositionCurve = eng::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  eng::Curve SwitchRotationCurve = eng::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float SmoothSpeedsChangeDurationAfterSwitch = 0.0f;  // 0: the speeds settle at once
  eng::Curve SmoothSpeedsChangeCurve = eng::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  bool useGlobal = true;             // false: pose values are local to the camera's parent
  bool IsUnscaleFollowTime = true;   // smoothing in real time, unaffected by slow motion
  bool IsUnscaleLookTime = true;
  bool IsOrtographic = false;

  void Describe(eng::Fields& f);
};

struct CameraShakeInfo {
  float Duration = 0.2f;        // seconds
  float Amount = 0.1f;          // world units
  float DecreaseFactor = 0.0f;  // amount lost per second
  bool IsUnscale = false;

  static CameraShakeInfo Default() { return {}; }
  void Describe(eng::Fields& f);
};

// A change of the camera's size: the orthographic size for an orthographic camera, else
// the field of view.
struct CameraSizeInfo {
  float Size = 60.0f;
  float Duration = 0.5f;  // seconds

  void Describe(eng::Fields& f);
};

}  // namespace game
