/*
 * Stands between the game and an ad network. Initialize picks the network, and its ready callback
 * starts the loading; the rewarded and interstitial loaders then keep themselves going with
 * timers. A full-screen show checks its conditions, reports the try, marks itself pending, pauses
 * the sound and hands the network a callback. That callback undoes these steps, starts the ad lock
 * and loads the next ad. The pending flags and the lock timer are the state that keeps shows from
 * overlapping or following too closely.
 */
#include "game/services/AdvertisementManager.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/SaveStore.h"
#include "game/core/GameContainer.h"
#include "game/core/GameStateManager.h"
#include "game/core/StatisticsManager.h"
#include "game/services/AnalyticsKeys.h"
#include "game/services/BannerController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SoundManager.h"
#include "game/services/TestAdOverlay.h"

namespace game {

namespace Ads = AnalyticsKeys::Ads;

const char* ToString(AdType type) {
  switch (type) {
    case AdType::None: return "None";
    case AdType::Interstitial: return "Interstitial";
    case AdType::Rewarded: return "Rewarded";
    case AdType::Banner: return "Banner";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "None";
}

AdvertisementManager* AdvertisementManager::AddFreshComponent(eng::Node& node) {
  return node.AddComponent<LocalAdvertisementManager>();
}

void AdvertisementManager::Describe(eng::Fields& f) {
  f("platformSettings", platformSettings);
  f("timeBetweenAds", timeBetweenAds);
  f("levelsCountToShowInters", levelsCountToShowInters);
  f("startAdLockDuration", startAdLockDuration);
  f("showBannerWhilePlaying", showBannerWhilePlaying);
}

void AdvertisementManager::Initialize() {
  SingletonComponent<AdvertisementManager>::Initialize();
  // The settings are resolved once and kept, so later calls use the same network even if
  // `platformSettings` is edited.
  _settingsInUse = platformSettings.Value();
  if (!_settingsInUse) _dummy = std::make_unique<DummyAdvertisement>();
  // The network may answer after the manager has been freed. The weak pointer expires together
  // with `_alive`, and the callback tests it before touching any member.
  std::weak_ptr<bool> alive = _alive;
  CurrentAdvertisement().Initialize(_settingsInUse.Get(), [this, alive] {
    if (alive.expired()) return;
    OnInitialized.Raise();
    TryLoadInterstitial();
    TryLoadRewarded();
    TryLoadBanner();
    if (showBannerWhilePlaying) FollowGameStates();
  });
  // Zero or a negative duration means no lock at start, so an interstitial is then held back only
  // by its other conditions.
  if (startAdLockDuration > 0.0f && std::fabs(startAdLockDuration) > 1e-6f) AddAdLocker(startAdLockDuration);
}

void AdvertisementManager::OnDestroyed() { *_alive = false; }

void AdvertisementManager::FollowGameStates() {
  // Only a game that has its states; the service never makes them itself.
  GameStateManager* states = GameStateManager::TryGetInstance();
  // Without a state manager at this moment the banner does not follow the game; nothing tries
  // again later.
  if (!states) return;
  auto apply = [](GameState state) {
    if (state == GameState::Game)
      BannerController::Instance().ShowBanner();
    else
      BannerController::Instance().HideBanner();
  };
  _gameStates = states->OnGameStateChanged.Add(apply);
  // The event tells only of later changes, so the state the game is in now has to be applied by
  // hand.
  apply(states->GetGameState());
}

// Looked up anew on each call, as the settings can go away between calls. `_dummy` is mutable so
// that this const method can still make the stand-by network when it is first needed.
AdvertisementImplemantationBase& AdvertisementManager::CurrentAdvertisement() const {
  if (AdvertisementSettingsBase* settings = _settingsInUse.Get()) return settings->Implementation();
  // No settings, or they were unloaded: nothing is ever ready.
  if (!_dummy) _dummy = std::make_unique<DummyAdvertisement>();
  return *_dummy;
}

int32_t AdvertisementManager::CompletedLevelsCount() const {
  return StatisticsManager::Instance().FullCompletedLevelsCount();
}

// No timer yet means no lock, which is the case until the first AddAdLocker.
bool AdvertisementManager::IsAdLocked() const { return adLockerTimer && adLockerTimer->IsRunning(); }

bool AdvertisementManager::CanShowAd() const { return !IsAdLocked() && !IsAdsDisabled(); }

// A new lock replaces the running one and does not add to it. With 20 s left, a call with 30 ends
// the lock 30 s from now, not 50; a shorter time would cut it short.
void AdvertisementManager::AddAdLocker(float time) {
  if (adLockerTimer) adLockerTimer->Stop();
  adLockerTimer = std::make_unique<CustomUpdate::UnscaledTimer>(time);
  adLockerTimer->Start();
}

// Keeps itself going: when the timer completes it calls this method again, whether or not a video
// was ready. A call from elsewhere stops the old timer first, so one loop runs and its wait starts
// over. Called at 0 s and again at 3 s, it looks next at 8 s, not at 5 s.
void AdvertisementManager::TryLoadRewarded() {
  AdvertisementImplemantationBase& ads = CurrentAdvertisement();
  if (!ads.IsVideoReady()) ads.LoadVideo();
  if (rewardedVideoLoadTimer) rewardedVideoLoadTimer->Stop();
  rewardedVideoLoadTimer = std::make_unique<CustomUpdate::UnscaledTimer>(LoadRetrySeconds);
  _rewardedRetry = rewardedVideoLoadTimer->OnComplete.Add([this] { TryLoadRewarded(); });
  rewardedVideoLoadTimer->Start();
}

// The same loop as for rewarded videos, on its own timer, so that restarting one kind does not put
// off the other.
void AdvertisementManager::TryLoadInterstitial() {
  AdvertisementImplemantationBase& ads = CurrentAdvertisement();
  if (!ads.IsInterstitialReady()) ads.LoadInterstitial();
  if (interstitialLoadTimer) interstitialLoadTimer->Stop();
  interstitialLoadTimer = std::make_unique<CustomUpdate::UnscaledTimer>(LoadRetrySeconds);
  _interstitialRetry = interstitialLoadTimer->OnComplete.Add([this] { TryLoadInterstitial(); });
  interstitialLoadTimer->Start();
}

// No timer is set here; after the first load, ShowBanner asks again when it finds no banner ready.
void AdvertisementManager::TryLoadBanner() {
  AdvertisementImplemantationBase& ads = CurrentAdvertisement();
  if (!ads.IsBannerReady()) ads.LoadBanner();
}

// Reports the try itself, before it is known whether an ad will start. `ready` is the caller's
// verdict, so a video refused because another is pending is reported as not available too.
void AdvertisementManager::SendAvailable(AdType adType, std::string_view placement, bool ready) {
  AnalyticsDictionary parameters{
      {std::string(Ads::Parameters::AdType), ToString(adType)},
      {std::string(Ads::Parameters::Placement), placement},
      {std::string(Ads::Parameters::Result), ready ? Ads::AdTryShowResult::Success : Ads::AdTryShowResult::NotAvailable},
      {std::string(Ads::Parameters::Connection), eng::Device::IsNetworkReachable()}};
  AnalyticsManager::Instance().SendEvent(Ads::VideoAdsAvailable, parameters);
}

void AdvertisementManager::AdShowStarted(AdType adType, std::string_view placement) {
  AnalyticsDictionary parameters{{std::string(Ads::Parameters::AdType), ToString(adType)},
                                 {std::string(Ads::Parameters::Placement), placement},
                                 {std::string(Ads::Parameters::Result), Ads::AdShowedResult::Start},
                                 {std::string(Ads::Parameters::Connection), eng::Device::IsNetworkReachable()}};
  AnalyticsManager::Instance().SendEvent(Ads::VideoAdsStarted, parameters);
}

void AdvertisementManager::AdShowed(AdType adType, std::string_view placement, bool isSuccess) {
  namespace Level = AnalyticsKeys::Levels::Parameters;
  // Read when the result is reported, so the event carries the level that is current at that
  // moment, not the one from when the ad began.
  const CurrentLevelAnalyticsInfo info = GameContainer::Instance().GetCurrentLevelAnalyticsInfo();
  AnalyticsDictionary parameters{
      {std::string(Ads::Parameters::AdType), ToString(adType)},
      {std::string(Ads::Parameters::Placement), placement},
      {std::string(Ads::Parameters::Result), isSuccess ? Ads::AdShowedResult::Watched : Ads::AdShowedResult::Canceled},
      {std::string(Ads::Parameters::Connection), eng::Device::IsNetworkReachable()},
      {std::string(Level::Number), info.LevelNumber},
      {std::string(Level::Level), info.LevelName},
      {std::string(Level::Count), info.LevelCount},
      {std::string(Level::Diff), info.LevelDiff},
      {std::string(Level::Loop), info.LevelLoop},
      {std::string(Level::Random), info.LevelRandom},
      {std::string(Level::Type), info.LevelType},
      {std::string(Level::GameMode), info.LevelGameMode}};
  AnalyticsManager::Instance().SendEvent(Ads::VideoAdsWatch, parameters);
}

void AdvertisementManager::PauseSound(AdType adType) {
  SoundManager::Instance().PauseAll();
  OnFullscreenAdStarted.Raise(adType);
}

void AdvertisementManager::ResumeSound(AdType adType, bool isSuccess) {
  // The answer can come while the game is closing and the sound manager is gone. Listeners are
  // told either way, so that whatever they held still can go on.
  if (SoundManager* sound = SoundManager::TryGetInstance()) sound->ResumeAll();
  OnFullscreenAdEnded.Raise(adType, isSuccess);
}

// The refusals are tested in a fixed order: a pending video, then no network, then no video ready.
// Each answers false and returns, so the player sees at most one notice, and none when a video is
// already pending.
void AdvertisementManager::ShowVideo(std::function<void(bool)> showCallback, std::string_view placement) {
  AdvertisementImplemantationBase& ads = CurrentAdvertisement();
  const bool ready = ads.IsVideoReady() && !_videoPending;
  SendAvailable(AdType::Rewarded, placement, ready);
  if (_videoPending) {
    // One video at a time; the one on screen keeps its own answer.
    if (showCallback) showCallback(false);
    return;
  }
  if (!eng::Device::IsNetworkReachable()) {
    ShowNoInternet();
    if (showCallback) showCallback(false);
    return;
  }
  if (!ready) {
    // Asks for a video now rather than at the next timer tick, so that another try soon after has
    // a better chance.
    TryLoadRewarded();
    ShowNoVideo();
    if (showCallback) showCallback(false);
    return;
  }
  AdShowStarted(AdType::Rewarded, placement);
  // Must be set before the network is called, because an implementation may answer inside
  // ShowVideo, as DummyAdvertisement does. Set afterwards, the flag would stay true and refuse
  // every later video.
  _videoPending = true;
  PauseSound(AdType::Rewarded);
  std::weak_ptr<bool> alive = _alive;
  // The placement is copied into a string because the view's text may be gone by the time the
  // answer comes.
  ads.ShowVideo([this, alive, showCallback = std::move(showCallback), placement = std::string(placement)](bool isSuccess) {
    if (!alive.expired()) {
      // Cleared before the listeners and the caller's callback run, so that IsShowingFullscreenAd
      // no longer counts this video when they ask.
      _videoPending = false;
      ResumeSound(AdType::Rewarded, isSuccess);
      AdShowed(AdType::Rewarded, placement, isSuccess);
      AddAdLocker();
      TryLoadRewarded();
    }
    // Outside the check above, so the caller gets its answer even when the manager is gone. It
    // comes last, when the lock and the next load are already in place.
    if (showCallback) showCallback(isSuccess);
  });
}

void AdvertisementManager::ShowInterstitial(std::string_view placement) {
  // With the default of 2, calls after 0 or 1 completed levels end here and the second level opens
  // the way. This return and the next one send nothing to analytics, so only tries that were
  // allowed are counted.
  if (CompletedLevelsCount() < levelsCountToShowInters) return;
  if (!CanShowAd() || _interstitialPending) return;
  AdvertisementImplemantationBase& ads = CurrentAdvertisement();
  const bool ready = ads.IsInterstitialReady();
  SendAvailable(AdType::Interstitial, placement, ready);
  if (!ready) {
    TryLoadInterstitial();
    return;
  }
  AdShowStarted(AdType::Interstitial, placement);
  // Set ahead of the network call for the same reason as the video's flag: the answer may come
  // within it.
  _interstitialPending = true;
  PauseSound(AdType::Interstitial);
  std::weak_ptr<bool> alive = _alive;
  ads.ShowInterstitial([this, alive, placement = std::string(placement)](bool isSuccess) {
    // Unlike a video, an interstitial has no caller waiting for an answer, so nothing is left to
    // do.
    if (alive.expired()) return;
    _interstitialPending = false;
    ResumeSound(AdType::Interstitial, isSuccess);
    AdShowed(AdType::Interstitial, placement, isSuccess);
    AddAdLocker();
    TryLoadInterstitial();
  });
}

// True means only that ads are on and the network was asked. The banner may still be loading, and
// the ad lock is not looked at.
bool AdvertisementManager::ShowBanner(std::string_view placement) {
  if (IsAdsDisabled()) return false;
  AdvertisementImplemantationBase& ads = CurrentAdvertisement();
  if (!ads.IsBannerReady()) ads.LoadBanner();
  AdShowStarted(AdType::Banner, placement);
  // A banner has no closing answer, so its result is reported at once: watched if it is ready
  // right after the load request, canceled if not.
  AdShowed(AdType::Banner, placement, ads.IsBannerReady());
  ads.ShowBanner();
  return true;
}

void AdvertisementManager::HideBanner() { CurrentAdvertisement().HideBanner(); }

void AdvertisementManager::OnPaused(bool paused) { CurrentAdvertisement().OnApplicationPause(paused); }

// Read from the store on each call, with no copy kept here; a missing key counts as ads on.
bool AdvertisementManager::IsAdsDisabled() const { return eng::SaveStore::Shared().Load<bool>(IsAdsDisabledKey, false); }

void AdvertisementManager::SetIsAdsDisabled(bool disabled) {
  // Saved before the event is raised, so that a listener asking IsAdsDisabled gets the new value.
  // Turning ads back on does not bring the banner back here; that is left to listeners or the next
  // ShowBanner.
  eng::SaveStore::Shared().Save<bool>(IsAdsDisabledKey, disabled);
  if (disabled) HideBanner();
  OnAdsDisablingChanged.Raise(disabled);
}

// Without an overlay in the scene the notice is dropped silently; the caller of ShowVideo still
// gets its false.
void LocalAdvertisementManager::ShowNoVideo() {
  if (TestAdOverlay* overlay = TestAdOverlay::Find(GetNode().GetScene())) overlay->ShowNotice("ad.no_video");
}

void LocalAdvertisementManager::ShowNoInternet() {
  if (TestAdOverlay* overlay = TestAdOverlay::Find(GetNode().GetScene())) overlay->ShowNotice("ad.no_internet");
}

ENG_COMPONENT(AdvertisementManager);
ENG_COMPONENT(LocalAdvertisementManager);

}  // namespace game
