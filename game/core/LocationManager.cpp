/*
 * Passes a country lookup on to RemoteUtils, using the settings asset linked in content.
 */
#include "game/core/LocationManager.h"

#include "engine/content/TypeRegistry.h"

namespace game {

std::string GeoDataInfo::ToString() const {
  return "Country: " + country + ", Success: " + (IsSuccess() ? "True" : "False");
}

void LocationManager::Describe(eng::Fields& f) { f("locationRemoteSettings", locationRemoteSettings); }

void LocationManager::GetGeographicalCoordinates(std::function<void(GeoDataInfo)> callback) {
  if (LocationRemoteSettings* settings = locationRemoteSettings.Get()) {
    RemoteUtils::GetRemoteInfo<GeoDataInfo>(*settings, std::move(callback));
    return;
  }
  // Without settings the answer comes before this method returns; its blank status makes
  // IsSuccess() false.
  if (callback) callback(GeoDataInfo{});
}

ENG_ASSET(LocationRemoteSettings);
ENG_COMPONENT(LocationManager);

}  // namespace game
