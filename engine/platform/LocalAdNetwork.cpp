/*
 * Plays the part of an ad network with timers instead of real ads. Load and Show change state and
 * queue events; Update moves time on, finishes loads and shows, and is where the listener is
 * called. An ad must be loaded again after each show. The answer mode decides whether loads fill
 * and when an ad closes by itself. That override is shared by every network in the process and has
 * its own mutex.
 */
#include "engine/platform/LocalAdNetwork.h"

#include <mutex>

#include "engine/platform/Device.h"

namespace eng {
namespace {

std::mutex gAnswerMutex;
std::optional<AdAutoAnswer> gAnswerOverride;

}  // namespace

// The match is exact and case-sensitive; nullopt lets the caller tell an unknown word from a real
// mode.
std::optional<AdAutoAnswer> ParseAdAutoAnswer(std::string_view text) {
  if (text == "player") return AdAutoAnswer::Player;
  if (text == "watched") return AdAutoAnswer::Watched;
  if (text == "closed") return AdAutoAnswer::Closed;
  if (text == "unavailable") return AdAutoAnswer::Unavailable;
  return std::nullopt;
}

const char* ToString(AdAutoAnswer answer) {
  switch (answer) {
    case AdAutoAnswer::Player: return "player";
    case AdAutoAnswer::Watched: return "watched";
    case AdAutoAnswer::Closed: return "closed";
    case AdAutoAnswer::Unavailable: return "unavailable";
  }
  return "player";
}

LocalAdNetwork::LocalAdNetwork(LocalAdTimings timings) : _timings(timings) {}

void LocalAdNetwork::SetAutoAnswerOverride(std::optional<AdAutoAnswer> answer) {
  std::lock_guard lock(gAnswerMutex);
  gAnswerOverride = answer;
}

AdAutoAnswer LocalAdNetwork::AutoAnswer() {
  {
    std::lock_guard lock(gAnswerMutex);
    if (gAnswerOverride) return *gAnswerOverride;
  }
  // With no screen nobody can close an ad, so it plays through and closes itself. In Player mode
  // it stays until Hide or Close is called.
  return Device::IsHeadless() ? AdAutoAnswer::Watched : AdAutoAnswer::Player;
}

void LocalAdNetwork::Initialize(std::string_view, std::function<void()> done) {
  // Starting again (a new ad service on the same network) answers again.
  _initializing = true;
  // A second call before the next Update replaces this callback, and the first one is then not
  // run.
  _initializeDone = std::move(done);
}

LocalAdNetwork::Unit& LocalAdNetwork::UnitFor(AdFormat format, std::string_view unitId) {
  // Format and id together make the key, so one id used for two formats gives two separate units.
  for (Unit& unit : _units)
    if (unit.format == format && unit.id == unitId) return unit;
  _units.push_back(Unit{format, std::string(unitId)});
  return _units.back();
}

const LocalAdNetwork::Unit* LocalAdNetwork::FindUnit(AdFormat format, std::string_view unitId) const {
  for (const Unit& unit : _units)
    if (unit.format == format && unit.id == unitId) return &unit;
  return nullptr;
}

bool LocalAdNetwork::IsReady(AdFormat format, std::string_view unitId) const {
  const Unit* unit = FindUnit(format, unitId);
  return _initialized && unit && unit->state == Unit::State::Ready;
}

void LocalAdNetwork::Load(AdFormat format, std::string_view unitId) {
  if (unitId.empty()) return;
  Unit& unit = UnitFor(format, unitId);
  // A repeated Load neither restarts the wait nor discards a ready ad. Loading may be asked for
  // before start-up ends, but the wait runs down only once initialized.
  if (unit.state != Unit::State::Empty) return;
  unit.state = Unit::State::Loading;
  unit.wait = _timings.loadLatency;
}

void LocalAdNetwork::Queue(AdFormat format, std::string_view unitId, AdEventKind kind) {
  _queue.push_back(AdEvent{format, std::string(unitId), kind});
}

void LocalAdNetwork::Show(AdFormat format, std::string_view unitId) {
  // A refused show leaves any ad on screen alone and is reported as an event, not a return value.
  // Banners go through SetBannerShown instead.
  if (_showing || !IsReady(format, unitId) || format == AdFormat::Banner) {
    Queue(format, unitId, AdEventKind::DisplayFailed);
    return;
  }
  UnitFor(format, unitId).state = Unit::State::Empty;  // a shown ad is used up
  Showing showing;
  showing.format = format;
  showing.unitId = std::string(unitId);
  showing.duration = format == AdFormat::Rewarded ? _timings.rewardedDuration : _timings.interstitialDuration;
  _showing = std::move(showing);
  Queue(format, unitId, AdEventKind::Displayed);
}

void LocalAdNetwork::Hide() {
  if (!_showing) return;
  Showing closed = std::move(*_showing);
  _showing.reset();
  Queue(closed.format, closed.unitId, AdEventKind::Hidden);
}

void LocalAdNetwork::Close() { Hide(); }

void LocalAdNetwork::Click() {
  if (_showing) Queue(_showing->format, _showing->unitId, AdEventKind::Clicked);
}

void LocalAdNetwork::CreateBanner(std::string_view unitId, bool atTop) {
  _bannerUnit = std::string(unitId);
  _bannerAtTop = atTop;
}

void LocalAdNetwork::SetBannerShown(bool shown) {
  // An unavailable network fills no banner either.
  _bannerShown = shown && AutoAnswer() != AdAutoAnswer::Unavailable;
}

void LocalAdNetwork::Update(float realDeltaTime) {
  // A negative step would lengthen waits and turn back the show timer, so it counts as zero.
  if (realDeltaTime < 0.0f) realDeltaTime = 0.0f;
  if (_initializing) {
    _initializing = false;
    _initialized = true;
    if (_initializeDone) {
      // The callback is moved out and the member cleared before the call, so that done may call
      // Initialize again without its new callback being wiped.
      auto done = std::move(_initializeDone);
      _initializeDone = nullptr;
      done();
    }
  }
  // Read after the start-up callback, so an override set there already applies to this update.
  const AdAutoAnswer answer = AutoAnswer();
  if (_initialized) {
    for (Unit& unit : _units) {
      if (unit.state != Unit::State::Loading) continue;
      unit.wait -= realDeltaTime;
      // A wait of 1.0 with steps of 0.4 goes 0.6, 0.2, -0.2, so the load ends on the third update.
      if (unit.wait > 0.0f) continue;
      bool filled = answer != AdAutoAnswer::Unavailable;
      unit.state = filled ? Unit::State::Ready : Unit::State::Empty;
      Queue(unit.format, unit.id, filled ? AdEventKind::Loaded : AdEventKind::LoadFailed);
    }
  }
  if (_showing) {
    Showing& s = *_showing;
    s.elapsed += realDeltaTime;
    // The flag keeps the reward to one per show, as a Player-mode ad stays up past its duration.
    // It is queued before Hide, so the listener hears of the reward before the closing.
    if (s.format == AdFormat::Rewarded && !s.rewarded && s.elapsed >= s.duration) {
      s.rewarded = true;
      Queue(s.format, s.unitId, AdEventKind::RewardGranted);
    }
    // With autoCloseEarly 2 and duration 5, Closed mode hides the ad at 2 seconds, unrewarded. A
    // single step from 1 to 6 skips that window, so the ad is rewarded and hidden by the second
    // branch. Hide empties _showing and with it s, so s must not be used afterwards.
    if (answer == AdAutoAnswer::Closed && s.elapsed >= _timings.autoCloseEarly && s.elapsed < s.duration) Hide();
    else if (answer != AdAutoAnswer::Player && s.elapsed >= s.duration) Hide();
  }
  // Handlers may load or show again; what they queue waits for the next update.
  std::vector<AdEvent> events;
  // Swapping also keeps the loop valid, since a handler that queues an event would otherwise grow
  // the vector being walked.
  events.swap(_queue);
  for (const AdEvent& event : events)
    if (_listener) _listener(event);
}

}  // namespace eng
