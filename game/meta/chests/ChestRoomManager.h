#pragma once
// The chest room: keys buy a visit; the player opens a few chests, each granting a reward
// drawn from the current batch at the press; a rewarded video buys more openings a limited
// number of times. One of the later batches holds the room's best reward, shown from the
// start. Nothing of a visit is saved. Keys come from daily rewards and missions.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonComponent.h"
#include "game/economy/RewardSO.h"

namespace game {

class ChestRoomSettings : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;

  std::vector<eng::Ref<RewardSO>> BaseRewards;                     // drawn with repetition
  std::vector<eng::Ref<RewardSO>> FirstPriorityBestRewards;        // best rewards while collectable
  std::vector<eng::Ref<RewardSO>> InfinityCollectionBestRewards;   // when none of those is
  bool ShouldSpendAllCurrency = true;
  int32_t CurrencyForOpenRoom = 3;
  int32_t StartOpenSlotsCount = 3;
  int32_t OpenSlotsCountPerAttempt = 3;
  int32_t UnlockAttempts = 2;
  int32_t BestRewardAttemptIndexMin = 2;
  std::string ClosedElementSprite;
  bool ShouldControlBanner = false;
  bool ShouldUseNewSkin = true;
};

struct ChestRoomChestData {
  int32_t CanOpenSlotsCount = 0;
  int32_t AttemptsLeft = 0;
  int32_t _addSlotsCount = 0;
  int32_t _startAttempsCount = 0;
  std::vector<std::vector<RewardSO*>> _chestRewards;  // batch k opens after k purchases
};

class ChestRoomManager : public SingletonComponent<ChestRoomManager> {
 public:
  eng::Event<RewardSO&> OnOpenSlotEvent;
  eng::Event<> OnBaseSlotsIsOver;
  eng::Event<> OnAdditionalSlotsIsOver;
  eng::Event<> OnAddSlotsEvent;

  void Describe(eng::Fields& f) override;
  void Initialize() override;

  // Enough keys, and content to fill a visit.
  bool CanShowScreen() const;
  // Starts a visit; false (nothing drawn, nothing spent) when the keys cannot be paid or the
  // content is empty.
  bool OpenChestRoom();
  // Reveals and grants the next content; null when no opening is left or no visit runs.
  RewardSO* TryOpenSlot();
  void TryAddSlots();
  void FinishChestRoom();

  bool IsVisitRunning() const { return _visit; }
  RewardSO* BestReward() const { return _bestReward; }
  const ChestRoomChestData& CurrentChestData() const { return _currentChestData; }
  ChestRoomSettings* Settings() const { return _chestRoomSettings.Get(); }
  // Why the room cannot open now, for the player; empty when it can.
  std::string RefusalText() const;

  eng::Ref<ChestRoomSettings> _chestRoomSettings;

 protected:
  virtual bool SpendChestRoomCurrency();

 private:
  bool HasContent() const;
  RewardSO* DrawBestReward() const;
  void AddSlots();

  RewardSO* _bestReward = nullptr;
  ChestRoomChestData _currentChestData;
  bool _visit = false;
};

}  // namespace game
