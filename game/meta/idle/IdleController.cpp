/*
 * Runs the idle upgrade cards: builds them from the settings, prices them, sells levels for main
 * money or a watched video, and pays income for time away. UpdateCards is the centre of the flow:
 * it recomputes each card's state from the saved levels and the balance, then raises
 * UpdateCardsEvent. A press travels back through the card's TryBuyCardEvent to BuyCard and on to
 * CardAddLevel, which saves the level and calls UpdateCards again. Income goes from
 * CheckIdlePopup, which fixes the amount, to CollectIdleMoney, which pays it and restarts the
 * count. Initialize must run before the cards are used.
 */
#include "game/meta/idle/IdleController.h"

#include <algorithm>
#include <memory>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/SaveStore.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/meta/idle/IdleScreens.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/ScreensManager.h"
#include "game/ui/UiTexts.h"

namespace game {

// Levels count from 1 here, so level 1 gives the start values. With the default fields, Price(3)
// is 100 + 50 * 2 = 200 and Modificator(3) is 3.
int32_t IdleCardConfig::Price(int32_t level) const { return startPrice + priceChangeValue * (level - 1); }
float IdleCardConfig::Modificator(int32_t level) const { return startModificator + modificatorChangeValue * float(level - 1); }

void IdleCardConfig::Describe(eng::Fields& f) {
  f("idleType", idleType);
  f("cardBackground", cardBackground);
  f("disabledCardBackground", disabledCardBackground);
  f("cardIcon", cardIcon);
  f("disabledCardIcon", disabledCardIcon);
  f("name", name);
  f("positionIndex", positionIndex);
  f("startPrice", startPrice);
  f("priceChangeValue", priceChangeValue);
  f("startModificator", startModificator);
  f("modificatorChangeValue", modificatorChangeValue);
  f("maxLevel", maxLevel);
}

void IdleSettings::Describe(eng::Fields& f) {
  f("idleCardConfigs", idleCardConfigs);
  f("levelUpImpact", levelUpImpact);
  f("levelUpCardSound", levelUpCardSound);
  f("failLevelUpImpact", failLevelUpImpact);
  f("failLevelUpCardSound", failLevelUpCardSound);
  f("LevelFormatText", LevelFormatText);
  f("TimeBetweenFreeCards", TimeBetweenFreeCards);
}

const IdleCardConfig* IdleSettings::GetIdleConfig(std::string_view type) const {
  for (const IdleCardConfig& config : idleCardConfigs)
    if (config.idleType == type) return &config;
  return nullptr;
}

IdleLevelInfo IdleSettings::GetIdleLevelInfo(std::string_view type, int32_t level) const {
  const IdleCardConfig* config = GetIdleConfig(type);
  return config ? IdleLevelInfo{config->Modificator(level), config->Price(level)} : IdleLevelInfo{};
}

IdleCardUpdateData IdleCardDynamicData::GetUpdateData(const IdleSettings& settings) const {
  IdleCardUpdateData data;
  data.state = state;
  // Stored levels start at 0 and are shown from 1: with maxLevel 5, stored level 4 reads as 5 and
  // is already the maximum.
  data.levelText = UiTexts::Format(UiTexts::Get(settings.LevelFormatText), level + 1);
  data.priceText = state == IdleCardStates::LockedMax ? UiTexts::Get("idle.max")
                   : state == IdleCardStates::ADS     ? UiTexts::Get("idle.free")
                                                      : std::to_string(price);
  return data;
}

int32_t IdlePlayerData::Level(std::string_view type) const {
  return std::max(0, eng::SaveStore::Shared().Load<int32_t>(std::string(IdleLevelKeyPrefix) + std::string(type), 0, FILE_PATH));
}

void IdlePlayerData::SetLevel(std::string_view type, int32_t level) const {
  eng::SaveStore::Shared().Save(std::string(IdleLevelKeyPrefix) + std::string(type), level, FILE_PATH);
}

void IdleController::Describe(eng::Fields& f) { f("gameData", gameData); }

void IdleController::Initialize() {
  DataSaverBase<IdleController>::Initialize();  // loads
  idleCards.clear();
  IdleSettings* settings = gameData.Get();
  if (!settings) {
    eng::Log::Error("IdleController: no gameData; no idle cards");
    return;
  }
  const size_t count = settings->idleCardConfigs.size();
  idleCards.resize(count);
  for (const IdleCardConfig& config : settings->idleCardConfigs) {
    // Each config needs a free place of its own within 0..count-1. With places 0, 2, 2 the second
    // 2 is left out and place 1 stays null.
    if (config.positionIndex < 0 || size_t(config.positionIndex) >= count || idleCards[size_t(config.positionIndex)]) {
      eng::Log::Error("IdleSettings: card '" + config.idleType + "' has place " + std::to_string(config.positionIndex) +
                      ", outside 0.." + std::to_string(count - 1) + " or taken; the card is left out");
      continue;
    }
    auto card = std::make_unique<IdleCard>();
    card->staticData = {config.idleType, config.cardBackground, config.disabledCardBackground,
                        config.cardIcon, config.disabledCardIcon, config.name};
    _subscriptions.push_back(card->TryBuyCardEvent.Add([this](IdleCard& c) { BuyCard(c); }));
    idleCards[size_t(config.positionIndex)] = std::move(card);
  }
  // Gaps are closed because the loops below dereference each card unchecked. Later cards then move
  // up, so an index may be lower than positionIndex.
  idleCards.erase(std::remove(idleCards.begin(), idleCards.end(), nullptr), idleCards.end());
  UpdateCards();
  _subscriptions.push_back(MainMoneyHandler::Instance().UpdateBalance.Add([this](CurrencyUpdateData) { UpdateCards(); }));
}

void IdleController::OnDestroyed() {
  _subscriptions.clear();
  _popupSubscriptions.clear();
  DataSaverBase<IdleController>::OnDestroyed();
}

void IdleController::LoadData() {
  // Without a saved time the count starts now, so a first run owes nothing.
  playerData.lastReceivePassiveIncomeTime = eng::SaveStore::Shared().Load(
      IdlePlayerData::LastReceiveIncomeTimeKey, eng::DeviceClock::Now(), IdlePlayerData::FILE_PATH);
}

void IdleController::SaveData() {
  eng::SaveStore::Shared().Save(IdlePlayerData::LastReceiveIncomeTimeKey, playerData.lastReceivePassiveIncomeTime,
                                IdlePlayerData::FILE_PATH);
}

std::vector<IdleCard*> IdleController::Cards() {
  std::vector<IdleCard*> cards;
  for (auto& card : idleCards) cards.push_back(card.get());
  return cards;
}

IdleCard* IdleController::CardOf(std::string_view type) {
  for (auto& card : idleCards)
    if (card->staticData.type == type) return card.get();
  return nullptr;
}

// Pays whole hours, at most 24; 3 to 59 minutes count as one hour, and less than 3 minutes or a
// negative span pays nothing. At level 3 with the default fields the rate is 3: 10 minutes give 3,
// 5.5 hours give 15, 30 hours give 72.
int32_t IdleController::CalculatePassiveIncome(int32_t level) const {
  const IdleSettings* settings = gameData.Get();
  const IdleCardConfig* config = settings ? settings->GetIdleConfig(IdleTypes::IdleMoneys) : nullptr;
  if (level <= 0 || !config) return 0;
  // The fraction is cut before the hours multiply it: a rate of 2.5 pays 2 an hour.
  const auto rate = static_cast<int64_t>(config->Modificator(level));
  const int64_t seconds = eng::SecondsBetween(playerData.lastReceivePassiveIncomeTime, eng::DeviceClock::Now());
  const int64_t minutes = seconds / 60, hours = seconds / 3600;
  int64_t income = 0;
  if (minutes >= 3 && minutes <= 59) income = rate;
  else if (hours >= 1) income = rate * std::min<int64_t>(hours, 24);
  return static_cast<int32_t>(std::clamp<int64_t>(income, 0, INT32_MAX));
}

int32_t IdleController::PendingIncome() const { return CalculatePassiveIncome(playerData.Level(IdleTypes::IdleMoneys)); }

bool IdleController::CheckIdlePopup() {
  const int32_t income = PendingIncome();
  if (income <= 0) return false;
  // Fixed at showing: CollectIdleMoney pays this amount however long the popup stays open.
  currentIncome = income;
  auto* popup = ScreensManager::Instance().ShowPopup<IdlePopUp>();
  if (!popup) return false;
  popup->SetIncome(income);
  // One pair of handlers however often the popup is shown.
  _popupSubscriptions.clear();
  _popupSubscriptions.push_back(popup->CollectEvent.Add([this] { CollectIdleMoney(1); }));
  _popupSubscriptions.push_back(popup->CollectIncreaseEvent.Add([this] {
    // The video answers later, when the controller may be gone; the Ref lets the callback notice.
    // An unwatched video leaves currentIncome in place, so it can still be collected.
    eng::Ref<IdleController> self(this);
    AdvertisementManager::Instance().ShowVideo(
        [self](bool watched) {
          if (watched && self) self->CollectIdleMoney(3);
        },
        "idle_popup_collect");
  }));
  return true;
}

void IdleController::CollectIdleMoney(int32_t multiplier) {
  if (currentIncome <= 0) return;  // already collected
  const int64_t paid = int64_t(currentIncome) * multiplier;
  // Cleared before paying, so a second collect from the same popup ends at the check above.
  currentIncome = 0;
  playerData.lastReceivePassiveIncomeTime = eng::DeviceClock::Now();
  SaveData();
  HideIdlePopup();
  MainMoneyHandler::Instance().AddResource(static_cast<int32_t>(std::min<int64_t>(paid, INT32_MAX)));
}

void IdleController::HideIdlePopup() {
  _popupSubscriptions.clear();
  if (auto* popup = ScreensManager::Instance().GetScreen<IdlePopUp>())
    if (popup->IsActive()) ScreensManager::Instance().HidePopup(popup);
}

void IdleController::UpdateCards() {
  IdleSettings* settings = gameData.Get();
  if (!settings) return;
  MainMoneyHandler& money = MainMoneyHandler::Instance();
  std::vector<IdleCard*> locked;
  for (auto& card : idleCards) {
    const IdleCardConfig* config = settings->GetIdleConfig(card->staticData.type);
    IdleCardDynamicData& d = card->dynamicData;
    d.level = playerData.Level(card->staticData.type);
    if (!config || config->IsMaxLevel(d.level)) {
      d.state = IdleCardStates::LockedMax;
      d.price = 0;
      continue;
    }
    // Price of the next level, the same as Price(d.level + 1): with the defaults 100 from stored
    // level 0, 150 from level 1.
    d.price = config->startPrice + d.level * config->priceChangeValue;
    d.state = money.IsEnoughCurrency(d.price) ? IdleCardStates::Unlocked : IdleCardStates::Locked;
    if (d.state == IdleCardStates::Locked) locked.push_back(card.get());
  }
  // The wait runs from the last free level taken, not from the last offer. Every update draws
  // again among the locked cards, as the loop above has just reset their states.
  const int64_t sinceFree = eng::SecondsBetween(lastOpenByAdsDate, eng::DeviceClock::Now());
  if (!locked.empty() && sinceFree > int64_t(settings->TimeBetweenFreeCards) && AdvertisementManager::Instance().IsVideoReady())
    locked[size_t(eng::Random::Shared().Range(0, int(locked.size())))]->dynamicData.state = IdleCardStates::ADS;
  std::vector<IdleCard*> cards = Cards();
  UpdateCardsEvent.Raise(cards);
}

void IdleController::BuyCard(IdleCard& card) {
  IdleSettings* settings = gameData.Get();
  if (!settings) return;
  switch (card.dynamicData.state) {
    case IdleCardStates::ADS: {
      eng::Ref<IdleController> self(this);
      // The type is kept instead of the card, which is looked up again once the video ends.
      std::string type = card.staticData.type;
      AdvertisementManager::Instance().ShowVideo(
          [self, type](bool watched) {
            if (!watched || !self) return;
            // Set before CardAddLevel, whose UpdateCards would otherwise measure the wait from the
            // older date and could offer another free card at once.
            self->lastOpenByAdsDate = eng::DeviceClock::Now();
            if (IdleCard* c = self->CardOf(type)) self->CardAddLevel(*c);
          },
          "idle_card_upgrade");
      return;
    }
    case IdleCardStates::Unlocked: {
      // Not null here: UpdateCards gives Unlocked only to a card with a config. The price is
      // worked out anew from the saved level, not taken from dynamicData.
      const IdleCardConfig* config = settings->GetIdleConfig(card.staticData.type);
      const int32_t level = playerData.Level(card.staticData.type);
      const int32_t price = config->startPrice + level * config->priceChangeValue;
      // Spent first: a balance that changed since the card was drawn cannot go negative.
      if (!MainMoneyHandler::Instance().TrySpend(price)) {
        UpdateCards();
        return;
      }
      CardAddLevel(card);
      return;
    }
    default:
      HapticManager::Instance().Impact(settings->failLevelUpImpact);
      if (!settings->failLevelUpCardSound.empty()) SoundManager::Instance().PlaySfx(settings->failLevelUpCardSound);
  }
}

// Adds a level with no check of price or maximum, so callers must have settled both.
void IdleController::CardAddLevel(IdleCard& card) {
  IdleSettings* settings = gameData.Get();
  if (!settings->levelUpCardSound.empty()) SoundManager::Instance().PlaySfx(settings->levelUpCardSound);
  HapticManager::Instance().Impact(settings->levelUpImpact);
  const int32_t level = playerData.Level(card.staticData.type) + 1;
  // Saved before UpdateCards, which reads the levels back from the store.
  playerData.SetLevel(card.staticData.type, level);
  // Otherwise the time loaded at start would make hours before the purchase pay.
  if (card.staticData.type == IdleTypes::IdleMoneys && level == 1) {
    // Income counts from the first purchase.
    playerData.lastReceivePassiveIncomeTime = eng::DeviceClock::Now();
    SaveData();
  }
  UpdateCards();
}

ENG_ASSET(IdleSettings);
ENG_COMPONENT(IdleController);

}  // namespace game
