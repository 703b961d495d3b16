/*
 * Tracks whether the banner is up and raises OnBannerActivityChanged only when that flips.
 */
#include "game/services/BannerController.h"

#include "engine/content/TypeRegistry.h"
#include "game/services/AdvertisementManager.h"

namespace game {

void BannerController::ShowBanner() {
  // The flag is set only after the advertisement manager accepts the request, so a refused call
  // raises no event and can be tried again.
  if (bannerEnabled || !AdvertisementManager::Instance().ShowBanner("")) return;
  bannerEnabled = true;
  OnBannerActivityChanged.Raise(true);
}

void BannerController::HideBanner() {
  if (!bannerEnabled) return;
  AdvertisementManager::Instance().HideBanner();
  bannerEnabled = false;
  OnBannerActivityChanged.Raise(false);
}

void BannerController::OnEnabled() {
  _adsDisabling = AdvertisementManager::Instance().OnAdsDisablingChanged.Add([this](bool disabled) {
    if (disabled) HideBanner();
  });
}

void BannerController::OnDisabled() { _adsDisabling.Reset(); }

ENG_COMPONENT(BannerController);

}  // namespace game
