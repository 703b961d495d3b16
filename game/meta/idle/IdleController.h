#pragma once
// Idle cards: four upgrade cards ("Moneys", "Force", "Speed", "Stealth") bought with main
// money, each level one step up to its maximum at a rising price. The "Moneys" card earns
// passive income per hour away (at most 24 hours), offered in IdlePopUp on return and
// tripled for a rewarded video; now and then one unaffordable card is offered free for a
// video. Levels and the time of the last collection live in "IdleData.es3". The clock is
// the device's (eng::DeviceClock). Must not know: the screens beyond the income popup.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/platform/DateTime.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/DataSaverBase.h"
#include "game/services/HapticSettings.h"

namespace game {

struct IdleTypes {
  static constexpr std::string_view IdleMoneys = "Moneys";
  static constexpr std::string_view Force = "Force";
  static constexpr std::string_view Speed = "Speed";
  static constexpr std::string_view Stealth = "Stealth";
};

enum class IdleCardStates : int32_t { Unlocked = 0, Locked = 1, LockedMax = 2, ADS = 3 };

struct IdleCardConfig {
  std::string idleType;
  std::string cardBackground, disabledCardBackground, cardIcon, disabledCardIcon;  // sprite paths
  std::string name;           // text key of the card's header
  int32_t positionIndex = 0;  // the card's place, 0-based
  int32_t startPrice = 100;
  int32_t priceChangeValue = 50;
  float startModificator = 1.0f;
  float modificatorChangeValue = 1.0f;
  int32_t maxLevel = 5;

  int32_t Price(int32_t level) const;
  float Modificator(int32_t level) const;
  // Reached or passed: a stored level above the maximum reads as the maximum too.
  bool IsMaxLevel(int32_t level) const { return level + 1 >= maxLevel; }
  void Describe(eng::Fields& f);
};

struct IdleLevelInfo {
  float modificator = 0.0f;
  int32_t price = 0;
};

class IdleSettings : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;
  const IdleCardConfig* GetIdleConfig(std::string_view type) const;
  IdleLevelInfo GetIdleLevelInfo(std::string_view type, int32_t level) const;

  std::vector<IdleCardConfig> idleCardConfigs;
  ImpactFeedback levelUpImpact = ImpactFeedback::Medium, failLevelUpImpact = ImpactFeedback::None;
  std::string levelUpCardSound, failLevelUpCardSound;  // clip names
  std::string LevelFormatText = "idle.level";  // a text key with "{0}"
  float TimeBetweenFreeCards = 30.0f;          // seconds
};

struct IdleCardUpdateData {
  IdleCardStates state = IdleCardStates::Locked;
  std::string levelText, priceText;
};

struct IdleCardStaticData {
  std::string type, background, disabledBackground, icon, disabledIcon, headerText;
};

struct IdleCardDynamicData {
  IdleCardStates state = IdleCardStates::Locked;
  int32_t level = 0;  // stored level (0: never bought)
  int32_t price = 0;
  IdleCardUpdateData GetUpdateData(const IdleSettings& settings) const;
};

class IdleCard {
 public:
  eng::Event<IdleCard&> TryBuyCardEvent;
  void TryBuyCard() { TryBuyCardEvent.Raise(*this); }

  IdleCardStaticData staticData;
  IdleCardDynamicData dynamicData;
};

struct IdlePlayerData {
  static constexpr std::string_view FILE_PATH = "IdleData.es3";
  static constexpr std::string_view IdleLevelKeyPrefix = "idle_level_";
  static constexpr std::string_view LastReceiveIncomeTimeKey = "last_receive_income_time";

  eng::DateTime lastReceivePassiveIncomeTime;
  int32_t Level(std::string_view type) const;
  void SetLevel(std::string_view type, int32_t level) const;
};

class IdlePopUp;

class IdleController : public DataSaverBase<IdleController> {
 public:
  eng::Event<std::vector<IdleCard*>&> UpdateCardsEvent;

  void Describe(eng::Fields& f) override;
  void Initialize() override;
  void OnDestroyed() override;

  int32_t CalculatePassiveIncome(int32_t moneyIdleLevel) const;
  // The income waiting now (0 without the "Moneys" card).
  int32_t PendingIncome() const;
  // Shows the income popup when income waits; true when shown.
  virtual bool CheckIdlePopup();
  virtual void CardAddLevel(IdleCard& card);
  virtual void CollectIdleMoney(int32_t multiplier);
  virtual void HideIdlePopup();
  virtual void UpdateCards();
  void SaveData() override;
  void LoadData() override;

  std::vector<IdleCard*> Cards();
  IdleCard* CardOf(std::string_view type);
  const IdlePlayerData& PlayerData() const { return playerData; }
  int32_t CurrentIncome() const { return currentIncome; }
  IdleSettings* GameData() const { return gameData.Get(); }

  eng::Ref<IdleSettings> gameData;

 private:
  void BuyCard(IdleCard& card);

  IdlePlayerData playerData;
  std::vector<std::unique_ptr<IdleCard>> idleCards;  // by place
  std::vector<eng::Subscription> _subscriptions;
  std::vector<eng::Subscription> _popupSubscriptions;  // the popup's, replaced at every showing
  int32_t currentIncome = 0;
  eng::DateTime lastOpenByAdsDate;  // in memory only
};

}  // namespace game
