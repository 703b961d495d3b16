#pragma once
// The rate prompt: offered when the win screen shows, the first time after enough minutes
// of play, later again every few hours until the player rates. A top rating opens the
// store page through the URL opener (http and https only); every answer is sent as
// "rate_us". Counts and dates live in the save store's default file.
#include <cstdint>
#include <string>

#include "engine/content/Asset.h"
#include "engine/platform/DateTime.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonComponent.h"

namespace game {

class RateSettings : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;
  const std::string& AppLink() const { return androidAppLink; }

  bool TestShow = false;  // always allow showing
  std::string androidAppLink, iOSAppLink;
};

class RateManager : public SingletonComponent<RateManager> {
 public:
  static constexpr std::string_view ShowsCountKey = "RateShowsCount";
  static constexpr std::string_view LastShowedRateDateKey = "LastShowedRateDate";
  static constexpr std::string_view IsGameRatedKey = "is_game_rated";

  void Describe(eng::Fields& f) override;

  bool CanShow();
  // True when the popup was shown.
  bool TryShowRatePopup();
  void TryRateApp(bool force);
  void InvokeRateEvent(int32_t mark, const std::string& showReason);

  int32_t ShowsCount() const;
  void SetShowsCount(int32_t count);
  eng::DateTime LastShowedRateDate() const;
  void SetLastShowedRateDate(const eng::DateTime& date);
  bool IsGameRated() const;
  void SetIsGameRated(bool rated);
  RateSettings* Settings() const { return _rateSettings.Get(); }

  eng::Ref<RateSettings> _rateSettings;
  int32_t _hoursBetweenShows = 24;
  int32_t _minutesIngameBeforeFirstShow = 10;
};

}  // namespace game
