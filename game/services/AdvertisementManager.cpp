/*
 * Answers the game's advertisement requests without showing any ad, while still reporting video
 * requests to analytics and keeping the player's ads-disabled choice in the save store. A video
 * request sends its event, shows a message and reports failure to the caller; interstitial
 * requests do nothing and banner requests return false.
 */
#include "game/services/AdvertisementManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/SaveStore.h"
#include "game/core/StatisticsManager.h"
#include "game/services/AnalyticsKeys.h"
#include "game/services/AnalyticsManager.h"

namespace game {

const char* ToString(AdType type) {
  switch (type) {
    case AdType::None: return "None";
    case AdType::Interstitial: return "Interstitial";
    case AdType::Rewarded: return "Rewarded";
    case AdType::Banner: return "Banner";
  }
  return "None";
}

void AdvertisementManager::Initialize() {
  SingletonComponent<AdvertisementManager>::Initialize();
  // The do-nothing network is ready at once.
  OnInitialized.Raise();
}

int32_t AdvertisementManager::CompletedLevelsCount() const {
  return StatisticsManager::Instance().FullCompletedLevelsCount();
}

void AdvertisementManager::ShowVideo(std::function<void(bool)> showCallback, std::string_view placement) {
  namespace Ads = AnalyticsKeys::Ads;
  // Read once, so the event and the message chosen below agree about the connection.
  bool connected = eng::Device::IsNetworkReachable();
  AnalyticsDictionary parameters{{std::string(Ads::Parameters::AdType), ToString(AdType::Rewarded)},
                                 {std::string(Ads::Parameters::Placement), placement},
                                 {std::string(Ads::Parameters::Result),
                                  IsVideoReady() ? Ads::AdTryShowResult::Success : Ads::AdTryShowResult::NotAvailable},
                                 {std::string(Ads::Parameters::Connection), connected}};
  AnalyticsManager::Instance().SendEvent(Ads::VideoAdsAvailable, parameters);
  if (!connected)
    ShowNoInternet();
  else
    ShowNoVideo();
  // Always reports that no video was watched, so callers give no reward. The callback runs before
  // ShowVideo returns, and an empty one is skipped because calling it would throw.
  if (showCallback) showCallback(false);
}

void AdvertisementManager::ShowInterstitial(std::string_view) {}

bool AdvertisementManager::ShowBanner(std::string_view) { return false; }

bool AdvertisementManager::IsAdsDisabled() const { return eng::SaveStore::Shared().Load<bool>(IsAdsDisabledKey, false); }

void AdvertisementManager::SetIsAdsDisabled(bool disabled) {
  // Saved before the event is raised, so a listener that calls IsAdsDisabled reads the new value.
  // Turning ads back on does not bring a banner back by itself.
  eng::SaveStore::Shared().Save<bool>(IsAdsDisabledKey, disabled);
  if (disabled) HideBanner();
  OnAdsDisablingChanged.Raise(disabled);
}

ENG_COMPONENT(AdvertisementManager);

}  // namespace game
