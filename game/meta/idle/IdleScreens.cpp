/*
 * Shows the idle cards and the income popup, and passes presses on without deciding their outcome.
 * IdleScreen ties each card widget to a controller card on its first showing, then redraws
 * whenever the controller raises UpdateCardsEvent. A widget's press goes to its IdleCard, whose
 * event the controller answers, and a changed card comes back as the next redraw. The popup raises
 * its two collect events, which the controller subscribes to after showing it.
 */
#include "game/meta/idle/IdleScreens.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/MetaUi.h"
#include "game/ui/UiTexts.h"

namespace game {

void IdlePopUp::Describe(eng::Fields& f) {
  PopupBase::Describe(f);
  f("collectButton", collectButton);
  f("collectIncreaseButton", collectIncreaseButton);
  f("noThanksButtonCanvasGroup", noThanksButtonCanvasGroup);
  f("incomeText", incomeText);
  f("beforeShowTime", beforeShowTime);
  f("showTime", showTime);
}

void IdlePopUp::SetIncome(int32_t income) {
  if (eng::Text* text = incomeText.Get()) text->SetText("+ " + std::to_string(income));
}

void IdlePopUp::Show() {
  bool wasActive = IsActive();
  PopupBase::Show();
  if (wasActive) return;
  _buttons.clear();
  if (eng::Button* collect = collectButton.Get()) {
    // The plain collect cannot be pressed until OnFrame has counted beforeShowTime.
    collect->SetInteractable(false);
    _buttons.push_back(collect->OnClick.Add([this] { CollectEvent.Raise(); }));
  }
  if (eng::Button* more = collectIncreaseButton.Get())
    _buttons.push_back(more->OnClick.Add([this] { CollectIncreaseEvent.Raise(); }));
  if (eng::CanvasGroup* group = noThanksButtonCanvasGroup.Get()) group->SetAlpha(0.0f);
  _elapsed = 0.0f;
}

// Runs on real time. With the default 2 and 1 seconds the button works from 2.0 s, alpha is 0.5 at
// 2.5 s and 1 at 3.0 s; then a negative _elapsed stops the work until the next Show.
void IdlePopUp::OnFrame() {
  if (_elapsed < 0.0f) return;
  _elapsed += GetNode().GetScene().GetClock().realDeltaTime;
  if (_elapsed < beforeShowTime) return;
  if (eng::Button* collect = collectButton.Get()) collect->SetInteractable(true);
  // A showTime of 0 skips both the fade and the division.
  const float t = showTime > 0.0f ? std::min(1.0f, (_elapsed - beforeShowTime) / showTime) : 1.0f;
  if (eng::CanvasGroup* group = noThanksButtonCanvasGroup.Get()) group->SetAlpha(t);
  if (t >= 1.0f) _elapsed = -1.0f;
}

void IdlePopUp::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) _buttons.clear();
  _elapsed = -1.0f;
  PopupBase::Hide(data);
}

void IdleCardUi::Describe(eng::Fields& f) {
  f("button", button);
  f("headerText", headerText);
  f("levelInfoText", levelInfoText);
  f("priceText", priceText);
  f("backgroundImage", backgroundImage);
  f("iconImage", iconImage);
  f("coinPriceSwitcher", coinPriceSwitcher);
}

// Keeps a plain pointer, so the card must outlive the widget's use of it.
void IdleCardUi::Bind(IdleCard& card) {
  _card = &card;
  if (eng::Text* header = headerText.Get()) header->SetText(UiTexts::Get(card.staticData.headerText));
  if (eng::Button* b = button.Get()) _press = b->OnClick.Add([this] {
      if (_card) _card->TryBuyCard();
    });
}

void IdleCardUi::Refresh(const IdleSettings& settings) {
  if (!_card) return;
  const IdleCardUpdateData data = _card->dynamicData.GetUpdateData(settings);
  if (eng::Text* level = levelInfoText.Get()) level->SetText(data.levelText);
  if (eng::Text* price = priceText.Get()) price->SetText(data.priceText);
  // Disabled is only a look: the button is not switched off here, so a press on a locked card
  // still reaches the controller and gets its failure feedback.
  const bool enabled = data.state == IdleCardStates::Unlocked || data.state == IdleCardStates::ADS;
  const IdleCardStaticData& s = _card->staticData;
  // Without a disabled sprite the normal one stays, and the grey tint alone marks the card.
  meta_ui::SetSprite(backgroundImage.Get(), enabled || s.disabledBackground.empty() ? s.background : s.disabledBackground);
  meta_ui::SetSprite(iconImage.Get(), enabled || s.disabledIcon.empty() ? s.icon : s.disabledIcon);
  if (eng::Image* back = backgroundImage.Get())
    back->SetColor(enabled ? eng::Color{1, 1, 1, 1} : eng::Color{0.55f, 0.55f, 0.6f, 1});
  if (data.state == IdleCardStates::LockedMax) coinPriceSwitcher.SwitchFullActivity(false);
  else coinPriceSwitcher.SwitchActivity(data.state != IdleCardStates::ADS, true);
}

void IdleScreen::Describe(eng::Fields& f) {
  MonetizationBaseScreen::Describe(f);
  f("idleCards", idleCards);
  f("incomeRateText", incomeRateText);
}

void IdleScreen::Show() {
  bool wasActive = IsActive();
  MonetizationBaseScreen::Show();
  if (wasActive) return;
  IdleController& controller = IdleController::Instance();
  if (!_isInited) {
    _isInited = true;
    std::vector<IdleCard*> cards = controller.Cards();
    // Paired by index; a widget without a card stays unbound and its Refresh does nothing.
    for (size_t i = 0; i < idleCards.size() && i < cards.size(); ++i)
      if (IdleCardUi* ui = idleCards[i].Get()) ui->Bind(*cards[i]);
  }
  // Subscribed before UpdateCards, whose event makes the first drawing.
  _update = controller.UpdateCardsEvent.Add([this](std::vector<IdleCard*>&) { Refresh(); });
  controller.UpdateCards();
  controller.CheckIdlePopup();
}

void IdleScreen::Refresh() {
  IdleController& controller = IdleController::Instance();
  IdleSettings* settings = controller.GameData();
  if (!settings) return;
  for (auto& ui : idleCards)
    if (IdleCardUi* card = ui.Get()) card->Refresh(*settings);
  if (eng::Text* rate = incomeRateText.Get()) {
    IdleCard* moneys = controller.CardOf(IdleTypes::IdleMoneys);
    const int32_t level = moneys ? moneys->dynamicData.level : 0;
    const IdleCardConfig* config = settings->GetIdleConfig(IdleTypes::IdleMoneys);
    // Cut to a whole number as CalculatePassiveIncome does, so the text matches the rate that is
    // paid.
    const int32_t perHour = level > 0 && config ? int32_t(config->Modificator(level)) : 0;
    rate->SetText(UiTexts::Format(UiTexts::Get("idle.rate"), perHour));
  }
}

void IdleScreen::Hide(const ScreenBaseHideInfo& data) {
  // No redraws while hidden; the next Show calls UpdateCards and catches up.
  if (IsActive()) _update.Reset();
  MonetizationBaseScreen::Hide(data);
}

ENG_COMPONENT(IdlePopUp);
ENG_COMPONENT(IdleCardUi);
ENG_COMPONENT(IdleScreen);

}  // namespace game
