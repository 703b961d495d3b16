#pragma once
// The player's country, from a configurable web service answering a JSON object with
// "status" and "country" (used by the privacy-policy consent).
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "game/core/RemoteManager.h"
#include "game/core/SingletonComponent.h"

namespace game {

struct GeoDataInfo {
  static constexpr std::string_view SuccessResult = "success";

  std::string status;
  std::string country;

  bool IsSuccess() const { return status == SuccessResult; }
  // "Country: DE, Success: True"
  std::string ToString() const;
  void Describe(eng::Fields& f) {
    f("status", status);
    f("country", country);
  }
};

class LocationRemoteSettings : public RemoteSettingsBase<GeoDataInfo> {};

class LocationManager : public SingletonComponent<LocationManager> {
 public:
  void Describe(eng::Fields& f) override;
  // Answers the fetched record, or the settings' default (a blank record without settings).
  void GetGeographicalCoordinates(std::function<void(GeoDataInfo)> callback);

  eng::Ref<LocationRemoteSettings> locationRemoteSettings;
};

}  // namespace game
