#pragma once
// AdvertisementManager: the one door to advertising (rewarded videos, interstitials between
// levels, the banner) and the player's ads-off switch ("is_ads_disabled", off by default).
// It decides whether an ad may show (a lock after every ad and at start, the switch, the
// completed levels an interstitial needs, the network and readiness), keeps ads loading in
// the background (each kind looked at again every 5 s), pauses the game's sound while a
// full-screen ad plays and reports every try to analytics. Every caller names its placement.
//
// The network is the implementation chosen by the Android entry of `platformSettings`; with
// none, a do-nothing one whose ads are never ready. Rewarded videos ignore the lock, the
// switch and the level count: a player who turned ads off can still watch for a reward.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "engine/scene/Subscription.h"
#include "game/core/SingletonComponent.h"
#include "game/core/Timer.h"
#include "game/services/AdvertisementImplemantationBase.h"
#include "game/services/AnalyticsTypes.h"

namespace game {

enum class AdType { None = 0, Interstitial = 1, Rewarded = 2, Banner = 3 };
const char* ToString(AdType type);

class AdvertisementManager : public SingletonComponent<AdvertisementManager> {
 public:
  static constexpr std::string_view IsAdsDisabledKey = "is_ads_disabled";
  static constexpr float LoadRetrySeconds = 5.0f;

  // The scene's manager is the game's own subclass.
  static AdvertisementManager* AddFreshComponent(eng::Node& node);

  eng::Event<bool> OnAdsDisablingChanged;
  eng::Event<> OnInitialized;
  // A full-screen ad (rewarded or interstitial) starts, and later has closed (with its
  // answer). The game's sound is paused and resumed around it here; anything else that must
  // hold still under an ad listens to these.
  eng::Event<AdType> OnFullscreenAdStarted;
  eng::Event<AdType, bool> OnFullscreenAdEnded;

  void Describe(eng::Fields& f) override;
  void Initialize() override;
  void OnPaused(bool paused) override;
  void OnDestroyed() override;

  virtual int32_t CompletedLevelsCount() const;
  // `showCallback` always gets exactly one answer: true only for a video watched to the end.
  // A request made while another rewarded video is on screen is answered false at once.
  virtual void ShowVideo(std::function<void(bool)> showCallback, std::string_view placement);
  virtual void ShowInterstitial(std::string_view placement);
  // False when ads are off.
  virtual bool ShowBanner(std::string_view placement);
  virtual void HideBanner();

  bool IsAdsDisabled() const;
  void SetIsAdsDisabled(bool disabled);

  AdvertisementImplemantationBase& CurrentAdvertisement() const;
  bool IsVideoReady() const { return CurrentAdvertisement().IsVideoReady(); }
  bool IsInterstitialReady() const { return CurrentAdvertisement().IsInterstitialReady(); }
  // A full-screen ad is waiting for its answer.
  bool IsShowingFullscreenAd() const { return _videoPending || _interstitialPending; }
  // The lock after an ad (or from start-up) is running.
  bool IsAdLocked() const;

  // Content.
  MultiPlatformAdvertisementSettings platformSettings;
  float timeBetweenAds = 30.0f;          // seconds of lock after every full-screen ad, usually 30
  int32_t levelsCountToShowInters = 2;   // completed levels before any interstitial
  float startAdLockDuration = 30.0f;     // seconds of lock from start-up
  // The banner (through BannerController) shows in the Game state (a level played, and its
  // finish) and hides in the others, the menu's buttons sitting where it would be.
  bool showBannerWhilePlaying = false;

 protected:
  virtual void ShowNoVideo() {}
  virtual void ShowNoInternet() {}
  virtual void AdShowStarted(AdType adType, std::string_view placement);
  virtual void AdShowed(AdType adType, std::string_view placement, bool isSuccess);

 private:
  bool CanShowAd() const;
  void AddAdLocker(float time);
  void AddAdLocker() { AddAdLocker(timeBetweenAds); }
  void TryLoadRewarded();
  void TryLoadInterstitial();
  void TryLoadBanner();
  void FollowGameStates();
  void SendAvailable(AdType adType, std::string_view placement, bool ready);
  void PauseSound(AdType adType);
  void ResumeSound(AdType adType, bool isSuccess);

  eng::Ref<AdvertisementSettingsBase> _settingsInUse;  // owns the implementation in use
  mutable std::unique_ptr<DummyAdvertisement> _dummy;
  std::unique_ptr<CustomUpdate::UnscaledTimer> adLockerTimer;
  std::unique_ptr<CustomUpdate::UnscaledTimer> interstitialLoadTimer;
  std::unique_ptr<CustomUpdate::UnscaledTimer> rewardedVideoLoadTimer;
  eng::Subscription _interstitialRetry, _rewardedRetry, _gameStates;
  bool _videoPending = false;
  bool _interstitialPending = false;
  // Answers that outlive the manager check this first.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The scene's manager: tells the player, on the test network's overlay, when no video can be
// had.
class LocalAdvertisementManager : public AdvertisementManager {
 protected:
  void ShowNoVideo() override;
  void ShowNoInternet() override;
};

}  // namespace game
