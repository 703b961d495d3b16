/*
 * Looks up shared camera settings by exact name and registers their asset type.
 */
#include "game/camera/CameraSettings.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace game {

// The pointer goes into cameraInfos, so changing that list can invalidate it.
const CameraInfo* CameraSettings::Find(std::string_view type) const {
  for (const CameraInfo& info : cameraInfos)
    if (info.Type == type) return &info;
  return nullptr;
}

void CameraSettings::Describe(eng::Fields& f) { f("cameraInfos", cameraInfos); }

ENG_ASSET(CameraSettings);

}  // namespace game
