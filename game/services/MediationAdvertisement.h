#pragma once
// The ad network of the shipped game: MediationSettings names the SDK key and the ad units,
// and MediationAdvertisement serves them through the local test ad network (engine
// LocalAdNetwork), whose full-screen ads and banner TestAdOverlay draws.
//
// Each show keeps at most one pending callback per kind and answers it exactly once:
//  - rewarded: true when the reward was granted (even if closed afterwards), false when it
//    could not be shown or was closed before the reward;
//  - interstitial: true when it closes after being shown, false when it could not be shown.
//    It answers on closing, not on appearing, so the game's sound stays paused under it.
// A show asked for while the same kind is pending is answered false at once; the pending one
// keeps its answer.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/LocalAdNetwork.h"
#include "engine/scene/Ref.h"
#include "game/services/AdvertisementImplemantationBase.h"

namespace game {

class TestAdOverlay;

class MediationSettings : public AdvertisementSettingsBase {
 public:
  void Describe(eng::Fields& f) override;

  std::string SdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;  // empty: no banner
  std::string BannerPosition = "Bottom";  // "Bottom" or "Top"
  // The local network's timings, in seconds.
  float LoadLatency = 1.0f;           // usually 1
  float RewardedDuration = 5.0f;      // countdown before the reward, usually 5
  float InterstitialDuration = 3.0f;  // usually 3

 protected:
  std::unique_ptr<AdvertisementImplemantationBase> NewImplementation() override;
};

class MediationAdvertisement : public AdvertisementImplemantationBase {
 public:
  ~MediationAdvertisement() override;

  bool IsVideoReady() const override;
  bool IsInterstitialReady() const override;
  bool IsBannerReady() const override { return true; }
  void Initialize(AdvertisementSettingsBase* settings, std::function<void()> callback) override;
  void ShowVideo(std::function<void(bool)> callback) override;
  void ShowInterstitial(std::function<void(bool)> callback) override;
  void ShowBanner() override;
  void HideBanner() override;
  void LoadVideo() override;
  void LoadInterstitial() override;
  void LoadBanner() override {}
  void OnApplicationPause(bool) override {}

  // The network behind it (tests, the overlay).
  const std::shared_ptr<eng::LocalAdNetwork>& Network() const { return _network; }

 private:
  void OnNetworkEvent(const eng::AdEvent& event);
  static void Answer(std::function<void(bool)>& pending, bool result);
  // The overlay that draws and steps the network, made in the current scene when missing.
  void EnsureOverlay();

  std::function<void(bool)> _rewardedVideoCallback;
  std::function<void(bool)> _interstitialCallback;
  std::function<void()> _initializeCallback;
  std::string _rewardedUnit, _interstitialUnit, _bannerUnit;
  eng::Color _bannerColor;
  bool _rewardGranted = false;
  std::shared_ptr<eng::LocalAdNetwork> _network;
  eng::Ref<TestAdOverlay> _overlay;
};

}  // namespace game
