#pragma once
// AdvertisementManager: the one door to advertising (rewarded videos, interstitials, the
// banner) and the player's ads-off switch ("is_ads_disabled", off by default). This is its
// public face with no ad network behind it: nothing is ever ready, so a rewarded video
// reports its try to analytics and answers false (not watched) at once, interstitials and
// the banner never show. Every caller names its placement.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "game/core/SingletonComponent.h"

namespace game {

enum class AdType { None = 0, Interstitial = 1, Rewarded = 2, Banner = 3 };
const char* ToString(AdType type);

class AdvertisementManager : public SingletonComponent<AdvertisementManager> {
 public:
  static constexpr std::string_view IsAdsDisabledKey = "is_ads_disabled";

  eng::Event<bool> OnAdsDisablingChanged;
  eng::Event<> OnInitialized;

  void Initialize() override;

  virtual int32_t CompletedLevelsCount() const;
  // `showCallback` always gets exactly one answer: true only for a video watched to the end.
  virtual void ShowVideo(std::function<void(bool)> showCallback, std::string_view placement);
  virtual void ShowInterstitial(std::string_view placement);
  // False when ads are off or no banner can be shown.
  virtual bool ShowBanner(std::string_view placement);
  virtual void HideBanner() {}

  bool IsAdsDisabled() const;
  void SetIsAdsDisabled(bool disabled);

  bool IsVideoReady() const { return false; }
  bool IsInterstitialReady() const { return false; }

 protected:
  virtual void ShowNoVideo() {}
  virtual void ShowNoInternet() {}
};

}  // namespace game
