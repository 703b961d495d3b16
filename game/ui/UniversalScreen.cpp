/*
 * Keeps the currency counters in step with the balances while the screen is active, and hands coin
 * animations to the controller of the matching currency. Show subscribes to the game state and
 * both balances, then draws the current values; later changes arrive in Refresh, which starts a
 * tween from the number on display. _currentCurrenciesCount is written together with the text, so
 * an interrupted count carries on from what the player sees. Entries are found by their type
 * string through InfoOf.
 */
#include "game/ui/UniversalScreen.h"

#include "engine/anim/TweenSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/core/GameStateManager.h"
#include "game/economy/KeysCurrencyHandler.h"
#include "game/economy/MainMoneyHandler.h"

namespace game {

void CustomCurrencyAnimateInfo::Describe(eng::Fields& f) {
  f("Type", Type);
  f("AnimationInfo", AnimationInfo);
  f("CurrencyAnimationController", CurrencyAnimationController);
  f("CurrencyText", CurrencyText);
}

void CommonUniversalScreen::Describe(eng::Fields& f) {
  ScreenBase::Describe(f);
  f("durationOfAccrual", durationOfAccrual);
  f("currencyAnimateInfos", currencyAnimateInfos);
}

// The first entry wins when a type is listed twice. The pointer leads into currencyAnimateInfos,
// so it must not be kept across a change to that vector.
const CustomCurrencyAnimateInfo* CommonUniversalScreen::InfoOf(const std::string& type) const {
  for (const auto& info : currencyAnimateInfos)
    if (info.Type == type) return &info;
  return nullptr;
}

int32_t CommonUniversalScreen::ShownCount(const std::string& type) const {
  // Uses find because operator[] would insert an entry and cannot be called in a const method. A
  // type not drawn yet counts as 0.
  auto it = _currentCurrenciesCount.find(type);
  return it == _currentCurrenciesCount.end() ? 0 : it->second;
}

void CommonUniversalScreen::Show() {
  // Read before the base call, which may change it. A second Show on an active screen then keeps
  // the existing subscriptions and any count in progress.
  bool wasActive = IsActive();
  ScreenBase::Show();
  if (wasActive) return;
  _subscriptions.clear();
  _subscriptions.push_back(GameStateManager::Instance().OnGameStateChanged.Add([this](GameState s) { GameStateChanged(s); }));
  _subscriptions.push_back(MainMoneyHandler::Instance().UpdateBalance.Add(
      [this](const CurrencyUpdateData& d) { Refresh("Main", d.newBalance, true); }));
  _subscriptions.push_back(KeysCurrencyHandler::Instance().UpdateBalance.Add(
      [this](const CurrencyUpdateData& d) { Refresh("Key", d.newBalance, true); }));
  // The subscriptions report only later changes, so the current state and balances are fetched
  // once here. The counters are set without a count-up.
  GameStateChanged(GameStateManager::Instance().GetGameState());
  Refresh("Main", MainMoneyHandler::Instance().Balance(), false);
  Refresh("Key", KeysCurrencyHandler::Instance().Balance(), false);
}

void CommonUniversalScreen::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) _subscriptions.clear();
  ScreenBase::Hide(data);
}

void CommonUniversalScreen::Refresh(const std::string& type, int32_t count, bool animated) {
  const CustomCurrencyAnimateInfo* info = InfoOf(type);
  eng::Text* text = info ? info->CurrencyText.Get() : nullptr;
  if (!text) return;
  // An older tween would keep writing its own values into the same text, so it is stopped before
  // either branch below.
  if (eng::Tween& running = _accrual[type]) running.Kill();
  if (!animated || durationOfAccrual <= 0.0f) {
    text->SetText(std::to_string(count));
    _currentCurrenciesCount[type] = count;
    return;
  }
  BounceCurrency(type, nullptr);  // a counter that changes bounces (not twice at once)
  eng::Ref<eng::Text> target(text);
  // Counts from the number on display, not from the previous balance: if a count from 100 to 200
  // is interrupted at 150 by a balance of 300, the new one runs from 150 to 300. It runs on real
  // time, and the text is looked up again through its reference at each step.
  _accrual[type] = eng::TweenSystem::Of(GetScene())
                       .Int(target, ShownCount(type), count, durationOfAccrual,
                            [this, target, type](int value) {
                              if (eng::Text* t = target.Get()) t->SetText(std::to_string(value));
                              _currentCurrenciesCount[type] = value;
                            })
                       .SetUpdateTime(eng::AnimTime::Real);
}

bool CommonUniversalScreen::PlayCurrencyAnimation(const std::string& type, const CurrencyAnimationSpawnInfo& spawnInfo,
                                                  std::function<void()> animationCallback,
                                                  std::function<void()> firstCollideCallback) {
  const CustomCurrencyAnimateInfo* info = InfoOf(type);
  const CurrencyAnimationSettings* settings = info ? info->AnimationInfo.Get() : nullptr;
  // False here means that neither callback will be called, so a caller that relies on them has to
  // do that work itself.
  if (!settings) return false;
  return PlayCurrencyAnimation(type, spawnInfo, *settings, std::move(animationCallback), std::move(firstCollideCallback));
}

bool CommonUniversalScreen::PlayCurrencyAnimation(const std::string& type, const CurrencyAnimationSpawnInfo& spawnInfo,
                                                  const CurrencyAnimationSettings& settings,
                                                  std::function<void()> animationCallback,
                                                  std::function<void()> firstCollideCallback) {
  const CustomCurrencyAnimateInfo* info = InfoOf(type);
  CurrencyAnimationController* controller = info ? info->CurrencyAnimationController.Get() : nullptr;
  if (!controller) return false;
  controller->Play(spawnInfo, settings, std::move(animationCallback), std::move(firstCollideCallback));
  return true;
}

void CommonUniversalScreen::BounceCurrency(const std::string& type, eng::Node* point) {
  const CustomCurrencyAnimateInfo* info = InfoOf(type);
  // A bounce needs both the controller and the settings; without either, the counter still
  // changes, only without the bounce.
  if (!info || !info->CurrencyAnimationController || !info->AnimationInfo) return;
  info->CurrencyAnimationController->BounceTargetPoint(*info->AnimationInfo, point);
}

void CommonUniversalScreen::SwitchPanelActivity(const std::string& type, bool isActive) {
  const CustomCurrencyAnimateInfo* info = InfoOf(type);
  if (info && info->CurrencyAnimationController) info->CurrencyAnimationController->GetNode().SetActive(isActive);
}

ENG_COMPONENT(CommonUniversalScreen);
ENG_COMPONENT(UniversalScreen);

}  // namespace game
