#pragma once
// The names of the camera settings the game switches between. Levels carry one setting of
// each name they use; callers pass these to CameraController::SetNewCameraInfo.
#include <string_view>

namespace game {

struct CameraTypes {
  static constexpr std::string_view Empty = "";
  static constexpr std::string_view DefaultCamera = "Default";
  static constexpr std::string_view OpenSimpleLockCamera = "OpenSimpleLock";
  static constexpr std::string_view OpenElectroLockCamera = "OpenElectroLock";
  static constexpr std::string_view FollowCrowdCamera = "FollowCrowdCamera";
  static constexpr std::string_view OpenFingerPrintLockCamera = "OpenFingerPrintLock";
  static constexpr std::string_view MenuCamera = "MenuCamera";
};

}  // namespace game
