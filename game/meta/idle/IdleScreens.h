#pragma once
// The idle cards' screen (IdleScreen, from the features hub: one widget per card, by place,
// and the income popup checked on every showing) and the income popup (IdlePopUp: the plain
// collect fades in late, the tripled collect for a video is usable at once).
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/ObjectsSwitcher.h"
#include "game/meta/hub/MonetizationBaseScreen.h"
#include "game/meta/idle/IdleController.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

namespace game {

class IdlePopUp : public PopupBase {
 public:
  eng::Event<> CollectEvent;
  eng::Event<> CollectIncreaseEvent;

  void Describe(eng::Fields& f) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  void OnFrame() override;
  void SetIncome(int32_t income);

  eng::Ref<eng::Button> collectButton, collectIncreaseButton;
  eng::Ref<eng::CanvasGroup> noThanksButtonCanvasGroup;
  eng::Ref<eng::Text> incomeText;
  float beforeShowTime = 2.0f;  // seconds before the plain collect appears
  float showTime = 1.0f;        // seconds of its fade

 private:
  std::vector<eng::Subscription> _buttons;
  float _elapsed = -1.0f;  // real seconds since shown; negative while hidden
};

class IdleCardUi : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  void Bind(IdleCard& card);
  void Refresh(const IdleSettings& settings);
  IdleCard* Card() const { return _card; }

  eng::Ref<eng::Button> button;
  eng::Ref<eng::Text> headerText, levelInfoText, priceText;
  eng::Ref<eng::Image> backgroundImage, iconImage;
  ObjectsSwitcher coinPriceSwitcher;  // coin price shown, or the video sign

 private:
  IdleCard* _card = nullptr;
  eng::Subscription _press;
};

class IdleScreen : public MonetizationBaseScreen {
 public:
  void Describe(eng::Fields& f) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;

  std::vector<eng::Ref<IdleCardUi>> idleCards;  // by place
  eng::Ref<eng::Text> incomeRateText;           // what the "Moneys" card pays an hour

 private:
  void Refresh();
  bool _isInited = false;
  eng::Subscription _update;
};

}  // namespace game
