/*
 * Draws one shop button from its skin's current state and passes taps on as OnTapped. Initialize
 * stores the skin that UpdateButton reads, so it has to come first; until then UpdateButton
 * returns without drawing. Show subscribes to the click and redraws, and Hide drops both the click
 * and a running flash. Nothing here changes the skin, so whoever handles the tap must call
 * UpdateButton for the result to appear.
 */
#include "game/skins/ShopSkinButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameContainer.h"
#include "game/skins/DefaultSkinResourceHandler.h"
#include "game/ui/UiTexts.h"

namespace game {

ENG_COMPONENT(ShopSkinButton);

void ShopSkinButton::Describe(eng::Fields& f) {
  f("_selectButton", _selectButton);
  f("_skinImage", _skinImage);
  f("_buttomRoot", _buttomRoot);
  f("_textPrice", _textPrice);
  f("_coinIcon", _coinIcon);
  f("_adsIcon", _adsIcon);
  f("_selection", _selection);
  f("_findCanvasGroup", _findCanvasGroup);
  f("_findAnimationInfo", _findAnimationInfo);
}

void ShopSkinButton::Initialize(DefaultSkinReward* skin) {
  _skin = skin;
  if (eng::CanvasGroup* highlight = _findCanvasGroup.Get()) highlight->SetAlpha(0.0f);
  UpdateButton();
}

void ShopSkinButton::Show() {
  if (eng::Button* button = _selectButton.Get())
    _click = button->OnClick.Add([this] { OnTapped.Raise(*this); });
  UpdateButton();
}

void ShopSkinButton::Hide() {
  _click.Reset();
  _findTweener.Kill();
}

// Works out the whole panel before touching the nodes, then writes text and icons on each call, so
// nothing from an earlier state stays visible. A skin that is not locked leaves all three flags
// false, which hides the panel.
void ShopSkinButton::UpdateButton() {
  DefaultSkinReward* skin = _skin.Get();
  if (!skin) return;
  const SkinState state = skin->CurrentSkinState();
  if (eng::Image* icon = _skinImage.Get()) icon->SetSprite(state == SkinState::Locked ? skin->InactiveSprite() : skin->Sprite());
  if (eng::Node* frame = _selection.Get()) frame->SetActive(state == SkinState::Used);
  bool panel = false, coin = false, ads = false;
  _panelText.clear();
  if (state == SkinState::Locked) {
    const SkinProgressInfo info = skin->GetInfo();
    const TextsSettings& texts = GameContainer::Instance().GetTextsSettings();
    panel = true;
    switch (info.Type) {
      case SkinGetType::MainCurrency:
      case SkinGetType::PremiumCurrency:
        _panelText = std::to_string(info.Value);
        // Both currencies print the bare number; only the main one gets the coin icon.
        coin = info.Type == SkinGetType::MainCurrency;
        break;
      case SkinGetType::Ads:
        // The left number is the stored progress and the right one the requirement: 1 video
        // watched of 3 reads "1/3".
        _panelText = std::to_string(skin->GetSkinProgressInfo(SkinGetType::Ads).Value) + "/" + std::to_string(info.Value);
        ads = true;
        break;
      case SkinGetType::ChestRoom:
        _panelText = UiTexts::Get("texts.chest_room", texts.ChestRoomInfo);
        break;
      case SkinGetType::Days:
        _panelText = UiTexts::Format(UiTexts::Get("texts.day", texts.DayFormat), info.Value);
        break;
      case SkinGetType::Level:
        _panelText = UiTexts::Format(UiTexts::Get("texts.level_format", texts.LevelFormat), info.Value);
        break;
      case SkinGetType::PercentProgress:
        _panelText = UiTexts::Get("shop.progress_skin");
        break;
      case SkinGetType::None:
        _panelText = skin->Text();
        break;
    }
  }
  // Owned skins show their icon alone, like the game's horizontal shop.
  if (eng::Node* root = _buttomRoot.Get()) root->SetActive(panel);
  if (eng::Text* price = _textPrice.Get()) price->SetText(_panelText);
  if (eng::Node* icon = _coinIcon.Get()) icon->SetActive(coin);
  if (eng::Node* icon = _adsIcon.Get()) icon->SetActive(ads);
}

void ShopSkinButton::PlayFindAnimation() {
  eng::CanvasGroup* highlight = _findCanvasGroup.Get();
  if (!highlight) return;
  // Stop the old flash before resetting the alpha, or two tweens could drive the same highlight.
  _findTweener.Kill();
  highlight->SetAlpha(0.0f);
  // Up and back: a flash that passes on to the next button.
  _findTweener = eng::TweenAlpha(*highlight, _findAnimationInfo.Value, _findAnimationInfo.Duration * 0.5f);
  _findTweener.SetLoops(2, eng::LoopKind::Yoyo);
}

}  // namespace game
