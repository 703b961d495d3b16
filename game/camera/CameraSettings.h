#pragma once
// CameraSettings: a settings asset holding named camera settings, so levels can share one
// set ("Camera/CameraSettings.asset") instead of each carrying its own copies. A camera
// controller takes its own entries first, then those of its settings asset.
#include <vector>

#include "engine/content/Asset.h"
#include "game/camera/CameraInfo.h"

namespace game {

class CameraSettings : public eng::Asset {
 public:
  static constexpr std::string_view DefaultPath = "Camera/CameraSettings.asset";

  std::vector<CameraInfo> cameraInfos;

  // The first entry of this name; null when there is none.
  const CameraInfo* Find(std::string_view type) const;

  void Describe(eng::Fields& f) override;
};

}  // namespace game
