/*
 * Decides when the rating prompt may appear, records the player's answer and reports it. Its state
 * lives in the save store, so it carries over between sessions. TryShowRatePopup only opens the
 * popup; RatePopup::Show then advances the count and date that CanShow reads next time.
 */
#include "game/meta/rate/RateManager.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/SaveStore.h"
#include "engine/platform/UrlOpener.h"
#include "game/core/SessionManager.h"
#include "game/meta/rate/RatePopup.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/ScreensManager.h"

namespace game {

void RateSettings::Describe(eng::Fields& f) {
  f("TestShow", TestShow);
  f("androidAppLink", androidAppLink);
  f("iOSAppLink", iOSAppLink);
}

void RateManager::Describe(eng::Fields& f) {
  f("_rateSettings", _rateSettings);
  f("_hoursBetweenShows", _hoursBetweenShows);
  f("_minutesIngameBeforeFirstShow", _minutesIngameBeforeFirstShow);
}

int32_t RateManager::ShowsCount() const { return eng::SaveStore::Shared().Load<int32_t>(ShowsCountKey, 0); }
void RateManager::SetShowsCount(int32_t count) { eng::SaveStore::Shared().Save(ShowsCountKey, count); }
eng::DateTime RateManager::LastShowedRateDate() const {
  return eng::SaveStore::Shared().Load(LastShowedRateDateKey, eng::DateTime::Min());
}
void RateManager::SetLastShowedRateDate(const eng::DateTime& date) { eng::SaveStore::Shared().Save(LastShowedRateDateKey, date); }
bool RateManager::IsGameRated() const { return eng::SaveStore::Shared().Load<bool>(IsGameRatedKey, false); }
void RateManager::SetIsGameRated(bool rated) { eng::SaveStore::Shared().Save(IsGameRatedKey, rated); }

// TestShow skips every other check. The first showing waits for play time alone; later ones need
// an unrated game and enough hours since the last. With 24 hours set, 23.5 hours gives false.
bool RateManager::CanShow() {
  if (_rateSettings && _rateSettings->TestShow) return true;
  if (ShowsCount() > 0) {
    if (IsGameRated()) return false;
    const double hours = double(eng::SecondsBetween(LastShowedRateDate(), eng::DeviceClock::Now())) / 3600.0;
    return hours >= double(_hoursBetweenShows);
  }
  return SessionManager::Instance().IngameTimeMinutes() >= float(_minutesIngameBeforeFirstShow);
}

bool RateManager::TryShowRatePopup() {
  if (!CanShow()) return false;
  auto* popup = ScreensManager::Instance().ShowPopup<RatePopup>();
  return popup != nullptr;
}

// An already rated game returns early unless forced. The rated flag is set even when there are no
// settings to take a link from.
void RateManager::TryRateApp(bool force) {
  if (IsGameRated() && !force) return;
  if (_rateSettings) eng::UrlOpener::Open(_rateSettings->AppLink());
  SetIsGameRated(true);
}

// An empty reason is sent as "idle_show". The popup sends marks counted from 1, and 0 when it is
// closed without rating.
void RateManager::InvokeRateEvent(int32_t mark, const std::string& showReason) {
  AnalyticsDictionary data;
  data.Add("show_reason", std::string(showReason.empty() ? "idle_show" : showReason));
  data.Add("rate_result", std::to_string(mark));
  AnalyticsManager::Instance().SendEvent("rate_us", data);
}

ENG_ASSET(RateSettings);
ENG_COMPONENT(RateManager);

}  // namespace game
