#pragma once
// Daily missions: a few tasks per calendar day, each to be done a random number of times for
// a reward. Progress arrives by mission type from the game's own events (DailyMissionReporter);
// a completed mission is claimed by the player and another type takes its place. A new day
// (the device clock, year included) draws a fresh set. The set and its date live in the save
// store's default file.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/platform/DateTime.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/SingletonComponent.h"
#include "game/economy/RewardSO.h"

namespace game {

// The mission types the game reports.
struct DailyMissionType {
  static constexpr std::string_view WinLevels = "Missions/WinLevels";
  static constexpr std::string_view RecruitCharacters = "Missions/RecruitCharacters";
  static constexpr std::string_view EarnCoins = "Missions/EarnCoins";
  static constexpr std::string_view BeatGuards = "Missions/BeatGuards";
  static constexpr std::string_view FinishCharacters = "Missions/FinishCharacters";
};

class DailyMissionSettings : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;

  std::string DailyMissionType;    // the type key
  std::string DailyMissionTarget;  // the task's text key, "{0}" filled with the target
  int32_t MinValue = 1;
  int32_t MaxValue = 1;  // drawn up to but not including this, unless equal to MinValue
  eng::Ref<RewardSO> Reward;
};

class DailyMissionBase {
 public:
  eng::Event<> OnCompleted;
  eng::Event<DailyMissionBase&> OnRewardClaimed;
  eng::Event<> OnMissionProgressChanged;

  void StartMission(int32_t target);
  void AddValue(int32_t value);
  void SkipMission();
  // Collects the reward of a completed mission; false (nothing given) otherwise.
  bool ClaimRewardMission();
  void ApplySettings(DailyMissionSettings* settings) { missionSettings = settings; }
  // Restores saved progress without raising events.
  void Restore(int32_t current, int32_t target, bool completed);

  int32_t CurrentValue() const { return currentValue; }
  int32_t TargetValue() const { return targetValue; }
  bool IsCompleted() const { return isCompleted; }
  DailyMissionSettings* MissionSettings() const { return missionSettings.Get(); }
  float CurrentProgress() const;
  std::string CurrentProgressText() const;
  std::string ToString() const;

 private:
  void SetCurrentValue(int32_t value);

  int32_t currentValue = 0;
  int32_t targetValue = 1;
  bool isCompleted = false;
  eng::Ref<DailyMissionSettings> missionSettings;
};

class DailyMissionManager : public SingletonComponent<DailyMissionManager> {
 public:
  static constexpr std::string_view LastDateKey = "last_active_daily_mission_date";
  static constexpr std::string_view MissionsKey = "last_active_daily_missions";

  eng::Event<> OnAnyMissionCompleted;
  eng::Event<DailyMissionBase&> OnNewMissionAdded;
  // Any progress, claim or new set: the screens and the hub's badge refresh.
  eng::Event<> OnMissionsChanged;

  void Describe(eng::Fields& f) override;
  void Initialize() override;

  void AddValueToMission(std::string_view type, int32_t additionalValue);
  // Claims the mission of that type when it is completed; false otherwise.
  bool ClaimMission(std::string_view type);
  void SaveMissions();
  std::string PrintActiveMissions() const;
  // Draws a new set when the day has changed since the set was drawn.
  void StartMissions();

  const std::map<std::string, std::shared_ptr<DailyMissionBase>, std::less<>>& ActiveMissions() const {
    return activeMissions;
  }
  // Types in a stable order for the screen: the order of the settings list.
  std::vector<DailyMissionBase*> MissionsInOrder() const;
  bool HasClaimableMission() const;

  int32_t dailyMissionsCount = 3;
  std::vector<eng::Ref<DailyMissionSettings>> availableMissionsSettings;

 protected:
  virtual void ActiveMissionOnRewardClaimed(DailyMissionBase& claimedMission);

 private:
  DailyMissionSettings* SettingsOf(std::string_view type) const;
  DailyMissionBase* ActivateType(const std::string& type);
  void DrawNewSet();
  bool LoadSaved();
  void Subscribe(DailyMissionBase& mission);

  std::map<std::string, std::shared_ptr<DailyMissionBase>, std::less<>> activeMissions;
  std::map<DailyMissionBase*, std::vector<eng::Subscription>> _subscriptions;
  // Claimed missions, kept until their claim's event has returned.
  std::vector<std::shared_ptr<DailyMissionBase>> _retired;
};

}  // namespace game
