#pragma once
// CommonLevelsManager: builds and plays the common levels (the bonus levels of the features
// hub). A common level is built and played by the level manager as a side level, so the
// crowd, the input and the game screen work as in any level; this manager keeps its own
// place among the common locations, sends "level_start" and "level_finish" for it, and on a
// win counts it (bonus levels apart when asked to) and moves its place on. What the player
// sees after the end is left to OnLevelEnded's listeners.
#include <cstdint>
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonComponent.h"
#include "game/levels/CurrentLevelAnalyticsInfo.h"
#include "game/levels/LocationsSettings.h"
#include "game/services/AnalyticsTypes.h"

namespace game {

class CommonLevel;
class CommonLocationsSettings;
struct CommonLevelFinishInfo;
struct CommonLevelInfo;
struct CommonLocationInfo;

// One finished common level, once counted.
struct CommonLevelResult {
  bool IsWin = false;
  std::string FinishType;
  std::string LevelType;
  int32_t FinishedCharacters = 0;
};

class CommonLevelsManager : public SingletonComponent<CommonLevelsManager> {
 public:
  eng::Event<> OnLevelStarted;
  eng::Event<const CommonLevelResult&> OnLevelEnded;

  void Describe(eng::Fields& f) override;
  void Initialize() override;

  CommonLocationsSettings* Settings() const { return _currentLocationsSettings.Get(); }
  void SetSettings(CommonLocationsSettings* settings);
  void SetUseAnotherCounterForBonusLevel(bool use) { _useAnotherCounterForBonusLevel = use; }

  // Builds the current level of the current common location; false (logged) when there is
  // none or it does not build.
  bool CreateLevel();
  virtual bool CreateLevel(CommonLevelInfo* levelInfo, CommonLocationInfo* location);
  virtual void StartLevel();
  // The hub's bonus button: behind the transition, builds the current common level and
  // starts it at once. False when no common level can be played.
  bool PlayFromHub();

  CommonLevel* CurrentLevel() const { return _currentLevel.Get(); }
  CommonLevelInfo* CurrentLevelInfo() const { return _currentLevelInfo; }
  CommonLocationInfo* CurrentLocationInfo() const { return _currentLocationInfo; }
  const CurrentLevelAnalyticsInfo& CurrentLevelAnalytics() const { return _currentLevelAnalytics; }
  // A win's counting: bonus levels apart when `useAnotherCounterForBonus`, the common
  // levels' place moved on either way, as one write.
  static void CountWin(const std::string& levelType, bool useAnotherCounterForBonus);
  // A common level is the level being played.
  bool IsPlaying() const;

 protected:
  virtual void CurrentLevelOnOnLevelFinished(const CommonLevelFinishInfo& info);
  virtual void EditStartEventData(AnalyticsDictionary&) {}
  virtual void EditFinishEventData(AnalyticsDictionary&) {}

 private:
  AnalyticsDictionary LevelParams() const;
  void Send(std::string_view name, const AnalyticsDictionary& params);

  eng::Ref<CommonLocationsSettings> _currentLocationsSettings;
  bool _useAnotherCounterForBonusLevel = true;
  eng::Ref<CommonLevel> _currentLevel;
  CommonLevelInfo* _currentLevelInfo = nullptr;
  CommonLocationInfo* _currentLocationInfo = nullptr;
  LocationInfo _currentLook;  // the location's light, as the level manager reads it
  CurrentLevelAnalyticsInfo _currentLevelAnalytics;
  eng::Subscription _finishedSubscription;
  int32_t _finishedCharacters = 0;
};

}  // namespace game
