/*
 * Exposes the ad settings to content and makes the network object on first use, keeping it for as
 * long as the settings live.
 */
#include "game/services/AdvertisementImplemantationBase.h"

#include "engine/content/Fields.h"

namespace game {

void AdvertisementSettingsBase::Describe(eng::Fields& f) {
  f("UseDebug", UseDebug);
  f("BannerBackgroundColor", BannerBackgroundColor);
}

AdvertisementImplemantationBase& AdvertisementSettingsBase::Implementation() {
  if (!_implementation) _implementation = NewImplementation();
  return *_implementation;
}

}  // namespace game
