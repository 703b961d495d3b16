/*
 * Runs a visit to the chest room, from paying the keys to the last slot. OpenChestRoom takes the
 * payment and draws every reward in advance, in batches: one for the opening slots and one for
 * each video the player may watch. TryOpenSlot hands out rewards from the current batch, and
 * AddSlots moves on to the next. The visit flag and the chest data are shared by all of these, so
 * slots can be opened or added only between OpenChestRoom and FinishChestRoom. Rewards are not
 * collected here: they leave through the event and the return value.
 */
#include "game/meta/chests/ChestRoomManager.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/economy/KeysCurrencyHandler.h"
#include "game/services/AdvertisementManager.h"
#include "game/ui/UiTexts.h"

namespace game {

void ChestRoomSettings::Describe(eng::Fields& f) {
  f("BaseRewards", BaseRewards);
  f("FirstPriorityBestRewards", FirstPriorityBestRewards);
  f("InfinityCollectionBestRewards", InfinityCollectionBestRewards);
  f("ShouldSpendAllCurrency", ShouldSpendAllCurrency);
  f("CurrencyForOpenRoom", CurrencyForOpenRoom);
  f("StartOpenSlotsCount", StartOpenSlotsCount);
  f("OpenSlotsCountPerAttempt", OpenSlotsCountPerAttempt);
  f("UnlockAttempts", UnlockAttempts);
  f("BestRewardAttemptIndexMin", BestRewardAttemptIndexMin);
  f("ClosedElementSprite", ClosedElementSprite);
  f("ShouldControlBanner", ShouldControlBanner);
  f("ShouldUseNewSkin", ShouldUseNewSkin);
}

void ChestRoomManager::Describe(eng::Fields& f) { f("_chestRoomSettings", _chestRoomSettings); }

// Only reports bad settings; the refusal itself is made by HasContent on each call.
void ChestRoomManager::Initialize() {
  const ChestRoomSettings* s = _chestRoomSettings.Get();
  if (!s) eng::Log::Error("ChestRoomManager: no _chestRoomSettings; the chest room is not offered");
  else if (s->BaseRewards.empty() || s->InfinityCollectionBestRewards.empty())
    eng::Log::Error("ChestRoomSettings: BaseRewards and InfinityCollectionBestRewards must not be empty; "
                    "the chest room is not offered");
  else if (s->BestRewardAttemptIndexMin > s->UnlockAttempts)
    eng::Log::Warning("ChestRoomSettings: BestRewardAttemptIndexMin is above UnlockAttempts; the best reward goes in the last batch");
}

// Stricter than the check in Initialize: a list of nothing but empty references counts as no
// content. The first-priority list may be empty, as the draw falls back to the infinity list.
bool ChestRoomManager::HasContent() const {
  const ChestRoomSettings* s = _chestRoomSettings.Get();
  auto any = [](const std::vector<eng::Ref<RewardSO>>& list) {
    return std::any_of(list.begin(), list.end(), [](const eng::Ref<RewardSO>& r) { return bool(r); });
  };
  return s && any(s->BaseRewards) && any(s->InfinityCollectionBestRewards) && s->StartOpenSlotsCount > 0;
}

bool ChestRoomManager::CanShowScreen() const {
  // HasContent must be asked first, since it is what makes sure the settings exist.
  return HasContent() && KeysCurrencyHandler::Instance().IsEnoughCurrency(_chestRoomSettings->CurrencyForOpenRoom);
}

std::string ChestRoomManager::RefusalText() const {
  if (!HasContent()) return UiTexts::Get("chests.closed");
  const int32_t need = _chestRoomSettings->CurrencyForOpenRoom, have = KeysCurrencyHandler::Instance().Balance();
  if (have >= need) return {};
  std::string text = UiTexts::Format(UiTexts::Get("chests.need_keys"), have);
  // Format is given only the balance, so the price is put in by hand over the three characters of
  // {1}. With 1 key of 3 the text starts "Keys: 1 of 3". A text without {1} is left as it is.
  if (size_t at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, std::to_string(need));
  return text;
}

RewardSO* ChestRoomManager::DrawBestReward() const {
  const ChestRoomSettings& s = *_chestRoomSettings;
  std::vector<RewardSO*> pool;
  // First-priority rewards count only while they can still be collected. Once none can, the
  // infinity list is used without that question, so the room does not run out of best rewards.
  for (const auto& r : s.FirstPriorityBestRewards)
    if (r && r->CanCollect()) pool.push_back(r.Get());
  if (pool.empty())
    for (const auto& r : s.InfinityCollectionBestRewards)
      if (r) pool.push_back(r.Get());
  return pool.empty() ? nullptr : pool[size_t(eng::Random::Shared().Range(0, int(pool.size())))];
}

bool ChestRoomManager::OpenChestRoom() {
  if (!HasContent()) {
    eng::Log::Error("ChestRoomManager: the room has no content to open");
    return false;
  }
  // Paid first: a refused payment is no visit at all.
  if (!SpendChestRoomCurrency()) return false;
  const ChestRoomSettings& s = *_chestRoomSettings;
  if (s.ShouldControlBanner) AdvertisementManager::Instance().HideBanner();
  const int32_t attempts = std::max(0, s.UnlockAttempts);
  const int32_t batches = attempts + 1;
  int32_t bestBatch = -1;
  // With 2 attempts there are batches 0, 1 and 2. A minimum of 1 puts the best reward in batch 1
  // if Bool() says so, otherwise in batch 2 for certain. A minimum of 5 is clamped to 2, the last
  // batch.
  const int32_t firstEligible = std::clamp(s.BestRewardAttemptIndexMin, 0, attempts);
  for (int32_t k = firstEligible; k < batches && bestBatch < 0; ++k)
    if (k == batches - 1 || eng::Random::Shared().Bool()) bestBatch = k;
  _bestReward = DrawBestReward();
  std::vector<RewardSO*> base;
  for (const auto& r : s.BaseRewards)
    if (r) base.push_back(r.Get());
  _currentChestData = {};
  for (int32_t k = 0; k < batches; ++k) {
    const int32_t size = k == 0 ? s.StartOpenSlotsCount : s.OpenSlotsCountPerAttempt;
    std::vector<RewardSO*> batch;
    // The best reward takes one of the batch's slots: a size of 3 means it and two base rewards.
    // Its place at the front does not show, as TryOpenSlot picks at random. Base rewards are drawn
    // with repeats.
    if (k == bestBatch && _bestReward) batch.push_back(_bestReward);
    while (int32_t(batch.size()) < size) batch.push_back(base[size_t(eng::Random::Shared().Range(0, int(base.size())))]);
    _currentChestData._chestRewards.push_back(std::move(batch));
  }
  _currentChestData.CanOpenSlotsCount = s.StartOpenSlotsCount;
  _currentChestData.AttemptsLeft = _currentChestData._startAttempsCount = attempts;
  _currentChestData._addSlotsCount = s.OpenSlotsCountPerAttempt;
  _visit = true;
  return true;
}

bool ChestRoomManager::SpendChestRoomCurrency() {
  KeysCurrencyHandler& keys = KeysCurrencyHandler::Instance();
  const ChestRoomSettings& s = *_chestRoomSettings;
  // Checked here even though TrySpend can refuse: when everything is spent, a balance below the
  // price would otherwise buy a visit. With 5 keys and a price of 3 the cost is 5 or 3, depending
  // on the setting.
  if (!keys.IsEnoughCurrency(s.CurrencyForOpenRoom)) return false;
  return keys.TrySpend(s.ShouldSpendAllCurrency ? keys.Balance() : s.CurrencyForOpenRoom);
}

RewardSO* ChestRoomManager::TryOpenSlot() {
  ChestRoomChestData& d = _currentChestData;
  if (!_visit || d.CanOpenSlotsCount <= 0) return nullptr;
  // The batch in play is the number of attempts used: 2 at the start and 2 left is batch 0, 1 left
  // is batch 1.
  const int32_t k = d._startAttempsCount - d.AttemptsLeft;
  if (k < 0 || size_t(k) >= d._chestRewards.size() || d._chestRewards[size_t(k)].empty()) return nullptr;
  std::vector<RewardSO*>& batch = d._chestRewards[size_t(k)];
  const size_t pick = size_t(eng::Random::Shared().Range(0, int(batch.size())));
  RewardSO* content = batch[pick];
  // The reward leaves the batch and the count drops before the event, so listeners already see the
  // new state.
  batch.erase(batch.begin() + std::ptrdiff_t(pick));
  --d.CanOpenSlotsCount;
  OnOpenSlotEvent.Raise(*content);
  if (d.CanOpenSlotsCount == 0) {
    // The last slot of a batch tells the screen what comes next: OnBaseSlotsIsOver while another
    // video can be watched, OnAdditionalSlotsIsOver when no attempt is left.
    if (d.AttemptsLeft <= 0) OnAdditionalSlotsIsOver.Raise();
    else OnBaseSlotsIsOver.Raise();
  }
  return content;
}

void ChestRoomManager::TryAddSlots() {
  // A video is offered only once the current slots are used up, so no batch is left half opened.
  if (!_visit || _currentChestData.AttemptsLeft <= 0 || _currentChestData.CanOpenSlotsCount > 0) return;
  // The answer may come after this component is gone; the Ref then tests false and nothing is
  // added.
  eng::Ref<ChestRoomManager> self(this);
  AdvertisementManager::Instance().ShowVideo(
      [self](bool watched) {
        if (watched && self) self->AddSlots();
      },
      "chest_room_add_slots");
}

void ChestRoomManager::AddSlots() {
  ChestRoomChestData& d = _currentChestData;
  // Asked again because the visit may have ended while the video played.
  if (!_visit || d.AttemptsLeft <= 0) return;
  d.CanOpenSlotsCount += d._addSlotsCount;
  // This step is also what moves TryOpenSlot to the next batch.
  --d.AttemptsLeft;
  OnAddSlotsEvent.Raise();
}

void ChestRoomManager::FinishChestRoom() {
  // A second call does nothing, so the banner is not asked for twice.
  if (!_visit) return;
  _visit = false;
  _currentChestData = {};
  if (_chestRoomSettings && _chestRoomSettings->ShouldControlBanner)
    AdvertisementManager::Instance().ShowBanner("chest_room_screen");
}

ENG_ASSET(ChestRoomSettings);
ENG_COMPONENT(ChestRoomManager);

}  // namespace game
