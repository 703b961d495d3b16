#pragma once
// LocalAdNetwork: the ad network the game talks to, in the shape of a mediation SDK (start
// with a key, ad units by id, readiness, load, show, and events for what happened), served
// locally: nothing leaves the machine. A load answers after a latency; a shown ad runs a
// countdown, and the game's overlay draws it with a close button (closing a rewarded ad
// before its countdown ends earns nothing). Events are queued and delivered from Update(),
// which the game calls every frame on the main thread, so no caller is re-entered from
// inside its own Load or Show.
//
// Without a player (headless runs, tests, the autopilot) the network answers by itself as
// its AutoAnswer says: Watched runs every ad to its end, Closed closes it early, Unavailable
// never fills a load. Must not know: the interface that draws it, the game's ad rules.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class AdFormat : uint8_t { Interstitial, Rewarded, Banner };

enum class AdAutoAnswer : uint8_t {
  Player,       // an overlay shows the ad and the player closes it
  Watched,      // every ad runs to its end and closes
  Closed,       // every ad is closed early: rewarded ones earn nothing
  Unavailable,  // no load is ever filled
};

// "player", "watched", "closed", "unavailable"; nullopt for anything else.
std::optional<AdAutoAnswer> ParseAdAutoAnswer(std::string_view text);
const char* ToString(AdAutoAnswer answer);

enum class AdEventKind : uint8_t { Loaded, LoadFailed, Displayed, DisplayFailed, RewardGranted, Hidden, Clicked };

struct AdEvent {
  AdFormat format;
  std::string unitId;
  AdEventKind kind;
};

struct LocalAdTimings {
  float loadLatency = 1.0f;           // seconds from a load to its answer
  float rewardedDuration = 5.0f;      // seconds a rewarded ad runs before it rewards
  float interstitialDuration = 3.0f;  // seconds an interstitial runs
  float autoCloseEarly = 1.0f;        // seconds after which AdAutoAnswer::Closed closes an ad
};

class LocalAdNetwork {
 public:
  // The ad on screen.
  struct Showing {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    float duration = 0.0f;  // seconds of countdown
    float elapsed = 0.0f;   // seconds shown so far
    bool rewarded = false;  // the reward was granted
    float Remaining() const { return duration > elapsed ? duration - elapsed : 0.0f; }
  };

  explicit LocalAdNetwork(LocalAdTimings timings = {});

  // How ads answer from now on, for every network. Unset: Watched when nothing can be shown
  // (headless), else Player.
  static void SetAutoAnswerOverride(std::optional<AdAutoAnswer> answer);
  static AdAutoAnswer AutoAnswer();

  // Starts the network; `done` runs from the next Update.
  void Initialize(std::string_view sdkKey, std::function<void()> done);
  bool Initialized() const { return _initialized; }

  bool IsReady(AdFormat format, std::string_view unitId) const;
  // Asks for an ad of the unit; a unit already loading or loaded is left as it is.
  void Load(AdFormat format, std::string_view unitId);
  // Shows a loaded ad full-screen: Displayed, then RewardGranted (rewarded ads watched to
  // the end) and Hidden when it closes. DisplayFailed when none is loaded or one is on screen.
  void Show(AdFormat format, std::string_view unitId);
  const std::optional<Showing>& Current() const { return _showing; }
  // The player's close button. Ignored when no ad is on screen.
  void Close();
  // The player tapped the ad itself.
  void Click();

  // The banner: one strip along the screen's bottom (or top) edge.
  void CreateBanner(std::string_view unitId, bool atTop);
  void SetBannerShown(bool shown);
  bool BannerShown() const { return _bannerShown && !_bannerUnit.empty(); }
  bool BannerAtTop() const { return _bannerAtTop; }

  // Advances loads and the ad on screen by a real-time step and delivers queued events.
  void Update(float realDeltaTime);

  // Where events go (one listener, as an SDK has one callback handler).
  void SetListener(std::function<void(const AdEvent&)> listener) { _listener = std::move(listener); }
  const LocalAdTimings& Timings() const { return _timings; }

 private:
  struct Unit {
    AdFormat format;
    std::string id;
    enum class State : uint8_t { Empty, Loading, Ready } state = State::Empty;
    float wait = 0.0f;  // seconds until a load answers
  };
  Unit& UnitFor(AdFormat format, std::string_view unitId);
  const Unit* FindUnit(AdFormat format, std::string_view unitId) const;
  void Queue(AdFormat format, std::string_view unitId, AdEventKind kind);
  void Hide();

  LocalAdTimings _timings;
  bool _initialized = false;
  bool _initializing = false;
  std::function<void()> _initializeDone;
  std::vector<Unit> _units;
  std::optional<Showing> _showing;
  std::vector<AdEvent> _queue;
  std::function<void(const AdEvent&)> _listener;
  std::string _bannerUnit;
  bool _bannerShown = false;
  bool _bannerAtTop = false;
};

}  // namespace eng
