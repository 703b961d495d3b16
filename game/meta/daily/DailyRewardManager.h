#pragma once
// Daily rewards: one reward per calendar day from a fixed, ordered list, shown in blocks of
// nine days with one claim button. Missed days cost nothing; after the last reward nothing
// more is offered. Progress lives in "DailyRewardPlayerData.es3" (both keys written together
// on every claim). The day is the device clock's (eng::DeviceClock), compared with its year.
// Must not know: the hub or the screens that open it beyond the popup it shows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/platform/DateTime.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonComponent.h"
#include "game/economy/RewardSO.h"
#include "game/ui/ScreenTypes.h"

namespace game {

enum class DailyRewardStates : int32_t { Received = 0, CurrentReceive = 1, NotReceived = 2 };

struct DailyRewardInfoStruct {
  RewardSO* reward = nullptr;
  int32_t dayIndex = 0;  // 0-based day number
};

struct DailyRewardsStack {
  std::vector<DailyRewardInfoStruct> stack;
  int32_t currentRewardIndexInStack = 0;
};

class DailyRewardGameDataSO : public eng::Asset {
 public:
  static constexpr int32_t amountRewardsInStack = 9;

  void Describe(eng::Fields& f) override;
  // Reports a list shorter than a block or not made of whole blocks.
  void Initialize() const;
  int32_t Count() const { return static_cast<int32_t>(rewards.size()); }
  // Null reward outside the list.
  DailyRewardInfoStruct GetRewardForDay(int32_t dayIndex) const;
  // The block of nine holding `currentDayIndex`, clipped at the end of the list.
  DailyRewardsStack GetCurrentRewardsStack(int32_t currentDayIndex) const;

  std::vector<eng::Ref<RewardSO>> rewards;  // one per day, in order
};

struct DailyRewardPlayerData {
  static constexpr std::string_view FILE_PATH = "DailyRewardPlayerData.es3";
  static constexpr std::string_view LAST_RECEIVE_DATE_TIME_KEY = "LAST_RECEIVE_DATE_TIME";
  static constexpr std::string_view NEXT_TO_RECEIVE_INDEX_KEY = "NEXT_TO_RECEIVE_INDEX";

  int32_t nextToReceiveIndex = 0;
  eng::DateTime lastReceiveDateTime;

  void LoadData();
  void SaveData() const;
  void DeleteData();
};

struct DailyRewardScreenInfo : ScreenBaseShowInfo {
  DailyRewardsStack dailyRewardsStack;
  bool canClaim = true;  // false: the popup only shows the block (today's reward taken)
};

class DailyRewardManager : public SingletonComponent<DailyRewardManager> {
 public:
  // After a claim, with the day index claimed.
  eng::Event<int32_t> OnRewardClaimed;

  void Describe(eng::Fields& f) override;
  void Initialize() override;

  // Shows the popup unless the list is used up, or (with the check) today's reward is taken.
  // True when it was shown.
  bool StartDailyReward(bool checkIsReceivedToday);
  // The hub's entry: the popup always shows, claimable only while a reward waits today.
  void ShowFromHub();
  // Grants the next reward; refused (false) once the list is used up.
  virtual bool RewardClaimed();
  void SaveData();

  bool IsReceivedRewardToday() const;
  bool IsFinished() const;
  // A reward waits today: the hub's badge.
  bool HasRewardToClaim() const { return !IsFinished() && !IsReceivedRewardToday(); }
  const DailyRewardPlayerData& PlayerData() const { return playerData; }
  DailyRewardGameDataSO* GameData() const { return gameData.Get(); }
  // Reloads from the save store (after the player's data was deleted).
  void Reload() { playerData.LoadData(); }

  eng::Ref<DailyRewardGameDataSO> gameData;

 private:
  void Show(bool canClaim);
  DailyRewardPlayerData playerData;
};

}  // namespace game
