#pragma once
// What AdvertisementManager needs of an ad network (AdvertisementImplemantationBase), the
// settings asset that makes one (AdvertisementSettingsBase), and the do-nothing network used
// when no settings are present (DummyAdvertisement). Show callbacks answer true for a
// rewarded video watched to the end and for an interstitial that was shown.
#include <functional>
#include <memory>

#include "engine/content/Asset.h"
#include "engine/content/Color.h"
#include "game/core/MultiPlatformInfo.h"

namespace game {

class AdvertisementSettingsBase;

class AdvertisementImplemantationBase {
 public:
  virtual ~AdvertisementImplemantationBase() = default;

  virtual bool IsVideoReady() const = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsBannerReady() const = 0;
  // `callback` runs once the network can serve ads (main thread).
  virtual void Initialize(AdvertisementSettingsBase* settings, std::function<void()> callback) = 0;
  virtual void ShowVideo(std::function<void(bool)> callback) = 0;
  virtual void ShowInterstitial(std::function<void(bool)> callback) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void LoadVideo() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadBanner() = 0;
  virtual void OnApplicationPause(bool isPaused) = 0;
};

// Nothing is ever ready; shows answer true at once (the manager never asks, as nothing is ready).
class DummyAdvertisement : public AdvertisementImplemantationBase {
 public:
  bool IsVideoReady() const override { return false; }
  bool IsInterstitialReady() const override { return false; }
  bool IsBannerReady() const override { return false; }
  void Initialize(AdvertisementSettingsBase*, std::function<void()> callback) override {
    if (callback) callback();
  }
  void ShowVideo(std::function<void(bool)> callback) override {
    if (callback) callback(true);
  }
  void ShowInterstitial(std::function<void(bool)> callback) override {
    if (callback) callback(true);
  }
  void ShowBanner() override {}
  void HideBanner() override {}
  void LoadVideo() override {}
  void LoadInterstitial() override {}
  void LoadBanner() override {}
  void OnApplicationPause(bool) override {}
};

class AdvertisementSettingsBase : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;

  // Made once, then the same object.
  AdvertisementImplemantationBase& Implementation();

  bool UseDebug = false;
  eng::Color BannerBackgroundColor{0.1f, 0.12f, 0.2f, 1.0f};

 protected:
  virtual std::unique_ptr<AdvertisementImplemantationBase> NewImplementation() = 0;

 private:
  std::unique_ptr<AdvertisementImplemantationBase> _implementation;
};

using MultiPlatformAdvertisementSettings = MultiPlatformInfo<eng::Ref<AdvertisementSettingsBase>>;

}  // namespace game
