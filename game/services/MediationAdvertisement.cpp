/*
 * Connects the game's ad calls to the local test network. Initialize must come first: it stores
 * the ad units, creates the network and starts listening, and until then shows are answered false.
 * A show parks its callback, asks the network to display, and OnNetworkEvent later answers that
 * callback from the events that come back. The parked callback also serves as the mark that this
 * kind of ad is busy.
 */
#include "game/services/MediationAdvertisement.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/services/TestAdOverlay.h"

namespace game {

void MediationSettings::Describe(eng::Fields& f) {
  AdvertisementSettingsBase::Describe(f);
  f("SdkKey", SdkKey);
  f("InterstitialAdUnitId", InterstitialAdUnitId);
  f("RewardedAdUnitId", RewardedAdUnitId);
  f("BannerAdUnitId", BannerAdUnitId);
  f("BannerPosition", BannerPosition);
  f("LoadLatency", LoadLatency);
  f("RewardedDuration", RewardedDuration);
  f("InterstitialDuration", InterstitialDuration);
  // Checked only while loading.
  if (f.IsLoading() && BannerPosition != "Bottom" && BannerPosition != "Top")
    f.Error("BannerPosition must be \"Bottom\" or \"Top\"");
}

std::unique_ptr<AdvertisementImplemantationBase> MediationSettings::NewImplementation() {
  return std::make_unique<MediationAdvertisement>();
}

MediationAdvertisement::~MediationAdvertisement() {
  // The listener captures this, and the overlay was handed the same shared network, which may
  // therefore outlive this object. It is detached before the pending callbacks run.
  if (_network) _network->SetListener(nullptr);
  // Nobody is left waiting on a network that goes away.
  Answer(_rewardedVideoCallback, false);
  Answer(_interstitialCallback, false);
}

void MediationAdvertisement::Initialize(AdvertisementSettingsBase* settings, std::function<void()> callback) {
  // Null settings fail this cast as well.
  auto* mediation = dynamic_cast<MediationSettings*>(settings);
  if (!mediation) {
    eng::Log::Error("MediationAdvertisement: its settings are not MediationSettings; no ads will load");
    return;
  }
  _initializeCallback = std::move(callback);
  _rewardedUnit = mediation->RewardedAdUnitId;
  _interstitialUnit = mediation->InterstitialAdUnitId;
  _bannerUnit = mediation->BannerAdUnitId;
  _bannerColor = mediation->BannerBackgroundColor;
  eng::LocalAdTimings timings;
  timings.loadLatency = mediation->LoadLatency;
  timings.rewardedDuration = mediation->RewardedDuration;
  timings.interstitialDuration = mediation->InterstitialDuration;
  // A second start (the ad service made again) keeps the network and its overlay.
  if (!_network) _network = std::make_shared<eng::LocalAdNetwork>(timings);
  // Attached before the network starts, so events raised during the start are heard. On a second
  // start it replaces the earlier listener.
  _network->SetListener([this](const eng::AdEvent& event) { OnNetworkEvent(event); });
  if (!_bannerUnit.empty()) _network->CreateBanner(_bannerUnit, mediation->BannerPosition == "Top");
  const bool useDebug = mediation->UseDebug;
  _network->Initialize(mediation->SdkKey, [this, useDebug] {
    // The callback is moved to a local and the member is then cleared, so it is not kept after the
    // start.
    if (auto done = std::move(_initializeCallback)) done();
    _initializeCallback = nullptr;
    if (useDebug) eng::Log::Info("Ads: local test network started (" + std::string(eng::ToString(eng::LocalAdNetwork::AutoAnswer())) + " answers)");
  });
  EnsureOverlay();
}

// Does nothing once an overlay exists. The show methods call it again because Initialize may have
// run while there was no current scene to hold one.
void MediationAdvertisement::EnsureOverlay() {
  if (_overlay || !_network) return;
  eng::Scene* scene = eng::Scene::Current();
  if (!scene) return;
  _overlay = TestAdOverlay::CreateIn(*scene, _network, _bannerColor);
}

bool MediationAdvertisement::IsVideoReady() const {
  return _network && _network->IsReady(eng::AdFormat::Rewarded, _rewardedUnit);
}

bool MediationAdvertisement::IsInterstitialReady() const {
  return _network && _network->IsReady(eng::AdFormat::Interstitial, _interstitialUnit);
}

// The slot is emptied before the call, so the callback may itself start another show of the same
// kind without being refused as busy. An empty slot is ignored, which keeps a second closing event
// from answering twice.
void MediationAdvertisement::Answer(std::function<void(bool)>& pending, bool result) {
  if (!pending) return;
  auto callback = std::move(pending);
  pending = nullptr;
  callback(result);
}

void MediationAdvertisement::ShowVideo(std::function<void(bool)> callback) {
  if (_rewardedVideoCallback || !_network) {
    if (callback) callback(false);
    return;
  }
  // A caller without a callback gets one that does nothing, because an empty slot would read as
  // "no show pending". It is stored before Show, so even a failure reported during that call finds
  // it.
  _rewardedVideoCallback = callback ? std::move(callback) : [](bool) {};
  // Cleared for each show, so a reward from an earlier ad cannot count for this one.
  _rewardGranted = false;
  EnsureOverlay();
  _network->Show(eng::AdFormat::Rewarded, _rewardedUnit);
}

void MediationAdvertisement::ShowInterstitial(std::function<void(bool)> callback) {
  if (_interstitialCallback || !_network) {
    if (callback) callback(false);
    return;
  }
  // Filled even without a caller's callback, for the same busy mark as in ShowVideo.
  _interstitialCallback = callback ? std::move(callback) : [](bool) {};
  EnsureOverlay();
  _network->Show(eng::AdFormat::Interstitial, _interstitialUnit);
}

void MediationAdvertisement::ShowBanner() {
  if (!_network) return;
  EnsureOverlay();
  _network->SetBannerShown(true);
}

void MediationAdvertisement::HideBanner() {
  if (_network) _network->SetBannerShown(false);
}

void MediationAdvertisement::LoadVideo() {
  if (_network) _network->Load(eng::AdFormat::Rewarded, _rewardedUnit);
}

void MediationAdvertisement::LoadInterstitial() {
  if (_network) _network->Load(eng::AdFormat::Interstitial, _interstitialUnit);
}

// Turns network events into answers. RewardGranted followed by Hidden answers true, and Hidden
// alone answers false. Events of other formats or kinds change nothing here.
void MediationAdvertisement::OnNetworkEvent(const eng::AdEvent& event) {
  using Kind = eng::AdEventKind;
  if (event.format == eng::AdFormat::Rewarded) {
    switch (event.kind) {
      case Kind::RewardGranted: _rewardGranted = true; break;
      case Kind::DisplayFailed: Answer(_rewardedVideoCallback, false); break;
      // A reward granted before closing counts; the answer waits for the close so that
      // nothing resumes under the ad.
      case Kind::Hidden: Answer(_rewardedVideoCallback, _rewardGranted); break;
      default: break;
    }
  } else if (event.format == eng::AdFormat::Interstitial) {
    switch (event.kind) {
      case Kind::DisplayFailed: Answer(_interstitialCallback, false); break;
      case Kind::Hidden: Answer(_interstitialCallback, true); break;
      default: break;
    }
  }
}

ENG_ASSET(MediationSettings);

}  // namespace game
