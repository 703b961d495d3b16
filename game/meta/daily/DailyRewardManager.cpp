/*
 * Decides whether a daily reward can be claimed, shows the popup for it and records the claim.
 * Progress is two values, the index of the next reward and the time of the last claim; both are
 * loaded in Initialize, which must run before the state is asked for. The popup gets a block of
 * days cut from the list and calls back RewardClaimed, which grants, advances, saves and then
 * tells the listeners.
 */
#include "game/meta/daily/DailyRewardManager.h"

#include <algorithm>
#include <memory>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "game/meta/daily/DailyRewardScreen.h"
#include "game/ui/ScreensManager.h"

namespace game {

void DailyRewardGameDataSO::Describe(eng::Fields& f) { f("rewards", rewards); }

// Only logs, and changes nothing: 8 rewards give the first message, 12 the second, 9 or 18 none.
void DailyRewardGameDataSO::Initialize() const {
  if (Count() < amountRewardsInStack) eng::Log::Error("amount of rewards is less than 9");
  else if (Count() % amountRewardsInStack != 0) eng::Log::Error("amount of rewards must be a multiple of 9");
}

DailyRewardInfoStruct DailyRewardGameDataSO::GetRewardForDay(int32_t dayIndex) const {
  DailyRewardInfoStruct info;
  info.dayIndex = dayIndex;
  if (dayIndex >= 0 && dayIndex < Count()) info.reward = rewards[static_cast<size_t>(dayIndex)].Get();
  return info;
}

// Integer division finds the block: day index 13 gives start 9, so days 9 to 17 are listed and the
// current one is at position 4. With 12 rewards the same call lists only 9 to 11. The index must
// not be negative.
DailyRewardsStack DailyRewardGameDataSO::GetCurrentRewardsStack(int32_t currentDayIndex) const {
  DailyRewardsStack result;
  const int32_t start = (currentDayIndex / amountRewardsInStack) * amountRewardsInStack;
  // A list that ends inside a block shows only the days it has.
  const int32_t end = std::min(start + amountRewardsInStack, Count());
  for (int32_t day = start; day < end; ++day) result.stack.push_back(GetRewardForDay(day));
  result.currentRewardIndexInStack = currentDayIndex - start;
  return result;
}

void DailyRewardPlayerData::LoadData() {
  eng::SaveStore& store = eng::SaveStore::Shared();
  // With nothing saved the last claim counts as 24 hours ago, so a new player can claim at once.
  lastReceiveDateTime = store.Load(LAST_RECEIVE_DATE_TIME_KEY, eng::DeviceClock::Now().AddSeconds(-24 * 3600), FILE_PATH);
  // A negative saved index is raised to 0, as the block arithmetic needs.
  nextToReceiveIndex = std::max(0, store.Load<int32_t>(NEXT_TO_RECEIVE_INDEX_KEY, 0, FILE_PATH));
}

void DailyRewardPlayerData::SaveData() const {
  eng::SaveStore& store = eng::SaveStore::Shared();
  eng::SaveStore::Batch batch(store);
  store.Save(LAST_RECEIVE_DATE_TIME_KEY, lastReceiveDateTime, FILE_PATH);
  store.Save(NEXT_TO_RECEIVE_INDEX_KEY, nextToReceiveIndex, FILE_PATH);
}

void DailyRewardPlayerData::DeleteData() { eng::SaveStore::Shared().DeleteFile(FILE_PATH); }

void DailyRewardManager::Describe(eng::Fields& f) { f("gameData", gameData); }

void DailyRewardManager::Initialize() {
  if (const DailyRewardGameDataSO* data = gameData.Get()) data->Initialize();
  else eng::Log::Error("DailyRewardManager: no gameData; no daily rewards are offered");
  playerData.LoadData();
}

// Compares calendar fields, not elapsed time: after a claim at 23:59 the next is open at 00:00.
bool DailyRewardManager::IsReceivedRewardToday() const {
  const eng::DateTime now = eng::DeviceClock::Now();
  const eng::DateTime& last = playerData.lastReceiveDateTime;
  // The year counts too: a claim a year ago to the day is not today's.
  return last.year == now.year && last.month == now.month && last.day == now.day;
}

// Missing gameData counts as finished, so code that runs after this returned false may use
// gameData without a check.
bool DailyRewardManager::IsFinished() const {
  const DailyRewardGameDataSO* data = gameData.Get();
  return !data || playerData.nextToReceiveIndex >= data->Count();
}

bool DailyRewardManager::StartDailyReward(bool checkIsReceivedToday) {
  if ((checkIsReceivedToday && IsReceivedRewardToday()) || IsFinished()) return false;
  Show(true);
  return true;
}

void DailyRewardManager::ShowFromHub() {
  if (IsFinished()) {
    // The last block stays visible, every day taken.
    if (gameData && gameData->Count() > 0) Show(false);
    return;
  }
  Show(!IsReceivedRewardToday());
}

// Needs gameData to be set; both callers make sure of it.
void DailyRewardManager::Show(bool canClaim) {
  auto info = std::make_shared<DailyRewardScreenInfo>();
  const int32_t last = std::max(0, gameData->Count() - 1);
  // Once the list is used up the next index equals Count(), so it is held to the last day: with 18
  // rewards, 18 becomes 17 and the block of days 9 to 17 is shown.
  info->dailyRewardsStack = gameData->GetCurrentRewardsStack(std::min(playerData.nextToReceiveIndex, last));
  // Position 9 lies past every element of a block, so the popup marks all its days as taken.
  if (IsFinished()) info->dailyRewardsStack.currentRewardIndexInStack = DailyRewardGameDataSO::amountRewardsInStack;
  info->canClaim = canClaim;
  ScreensManager::Instance().ShowPopup<BaseDailyRewardScreen>(info);
}

// Refuses only when the list is used up. Whether today's reward is already taken is not checked
// here; the popup's canClaim flag carries that answer.
bool DailyRewardManager::RewardClaimed() {
  if (IsFinished()) return false;
  const int32_t day = playerData.nextToReceiveIndex;
  // A day without a reward still advances the index, otherwise the player would be stuck on it for
  // good.
  if (RewardSO* reward = gameData->GetRewardForDay(day).reward) reward->Collect();
  else eng::Log::Error("DailyRewardManager: day " + std::to_string(day + 1) + " has no reward; the day is passed");
  playerData.lastReceiveDateTime = eng::DeviceClock::Now();
  playerData.nextToReceiveIndex = day + 1;
  SaveData();
  // Raised after saving, so listeners already see the new index and claim time.
  OnRewardClaimed.Raise(day);
  return true;
}

void DailyRewardManager::SaveData() { playerData.SaveData(); }

ENG_ASSET(DailyRewardGameDataSO);
ENG_COMPONENT(DailyRewardManager);

}  // namespace game
