#pragma once
// CommonUniversalScreen: the top panel with the currency counters, shown above the screens
// listed for it (ScreensManager). While shown it follows the balances: a change counts the
// counter up (or down) over durationOfAccrual seconds. It serves the coin fly of each
// counter (CurrencyAnimationController, per currency type "Main" / "Key").
// UniversalScreen is the one the game ships.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/scene/Subscription.h"
#include "game/core/GameState.h"
#include "game/economy/CurrencyAnimation.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Text;
}

namespace game {

struct CustomCurrencyAnimateInfo {
  std::string Type;  // "Main" or "Key"
  eng::Ref<CurrencyAnimationSettings> AnimationInfo;
  eng::Ref<game::CurrencyAnimationController> CurrencyAnimationController;
  eng::Ref<eng::Text> CurrencyText;

  void Describe(eng::Fields& f);
};

class CommonUniversalScreen : public ScreenBase {
 public:
  void Describe(eng::Fields& f) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  virtual void GameStateChanged(GameState) {}

  // False (and nothing flies) when the type has no counter or settings.
  bool PlayCurrencyAnimation(const std::string& type, const CurrencyAnimationSpawnInfo& spawnInfo,
                             std::function<void()> animationCallback, std::function<void()> firstCollideCallback);
  bool PlayCurrencyAnimation(const std::string& type, const CurrencyAnimationSpawnInfo& spawnInfo,
                             const CurrencyAnimationSettings& settings, std::function<void()> animationCallback,
                             std::function<void()> firstCollideCallback);
  void BounceCurrency(const std::string& type, eng::Node* point);
  void SwitchPanelActivity(const std::string& type, bool isActive);
  const CustomCurrencyAnimateInfo* InfoOf(const std::string& type) const;
  // The number a counter shows now (after its count-up so far).
  int32_t ShownCount(const std::string& type) const;

  float durationOfAccrual = 0.5f;  // seconds of a counter's count-up
  std::vector<CustomCurrencyAnimateInfo> currencyAnimateInfos;

 private:
  void Refresh(const std::string& type, int32_t count, bool animated);

  std::map<std::string, int32_t> _currentCurrenciesCount;  // per type, what its text shows
  std::map<std::string, eng::Tween> _accrual;
  std::vector<eng::Subscription> _subscriptions;
};

class UniversalScreen : public CommonUniversalScreen {};

}  // namespace game
