/*
 * Offers rewards in popups and pays the one the player takes. ClaimRewardButton fades in a button
 * and holds its callback, and ChooseRewardPanelBase uses two of them to offer a special reward
 * behind a video and a default one without. The popup classes build on each other: a single claim,
 * then an extra closing button, then the choice panel. Initialize supplies the rewards before Show
 * displays them. Flags set before each payout keep one showing of a panel or claim button from
 * paying twice.
 */
#include "game/meta/rewards/RewardPopups.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/RewardSO.h"
#include "game/meta/MetaUi.h"
#include "game/services/AdvertisementManager.h"
#include "game/ui/ScreensManager.h"
#include "game/ui/UiTexts.h"

namespace game {

void ClaimRewardButton::Describe(eng::Fields& f) {
  f("claimButton", claimButton);
  f("canvasGroup", canvasGroup);
  f("text", text);
  f("delayToShowButton", delayToShowButton);
  f("buttonShowDuration", buttonShowDuration);
}

void ClaimRewardButton::Show(std::function<void()> clickCallback, const std::string& buttonText) {
  // Clears the previous showing first, or its click subscription would stay and one tap would run
  // the callback twice. It also switches the node off if it was shown, so activation has to
  // follow.
  Hide();
  _shown = true;
  GetNode().SetActive(true);
  if (eng::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
  _callback = std::move(clickCallback);
  if (eng::Button* button = claimButton.Get()) {
    button->SetInteractable(true);
    clickCallbacks.push_back(button->OnClick.Add([this] {
      if (_callback) _callback();
    }));
  }
  // An empty text leaves the label as it was.
  if (eng::Text* t = text.Get(); t && !buttonText.empty()) t->SetText(buttonText);
  _elapsed = 0.0f;
}

void ClaimRewardButton::OnFrame() {
  if (_elapsed < 0.0f) return;
  _elapsed += GetNode().GetScene().GetClock().realDeltaTime;
  if (_elapsed < delayToShowButton) return;
  // The fade starts after the delay: with a delay of 1 and a duration of 0.5, 1.25 seconds in
  // gives an alpha of 0.5. The negative _elapsed set at the end makes later frames return at once.
  const float t = buttonShowDuration > 0.0f ? std::min(1.0f, (_elapsed - delayToShowButton) / buttonShowDuration) : 1.0f;
  if (eng::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(t);
  if (t >= 1.0f) _elapsed = -1.0f;
}

// Stops the fade and drops the click handlers and callback. The node is switched off only if Show
// had turned it on, so the first Show does not touch it here.
void ClaimRewardButton::Hide() {
  _elapsed = -1.0f;
  clickCallbacks.clear();
  _callback = nullptr;
  // Hidden for good: a hidden claim cannot be tapped while it fades.
  if (_shown) GetNode().SetActive(false);
  _shown = false;
}

void ClaimRewardButton::SimulateClick() {
  if (_callback) _callback();
}

void ChooseRewardPanelBase::Describe(eng::Fields& f) {
  f("specialClaim", specialClaim);
  f("defaultClaim", defaultClaim);
  f("specialText", specialText);
  f("defaultText", defaultText);
  f("isFormatSpecial", isFormatSpecial);
  f("isFormatDefault", isFormatDefault);
}

// The text is looked up first and the value put into it only when the format flag is set;
// otherwise the value is ignored.
std::string ChooseRewardPanelBase::GetSpecialText(const std::string& value) const {
  return isFormatSpecial ? UiTexts::Format(UiTexts::Get(specialText), value) : UiTexts::Get(specialText);
}
std::string ChooseRewardPanelBase::GetDefaultText(const std::string& value) const {
  return isFormatDefault ? UiTexts::Format(UiTexts::Get(defaultText), value) : UiTexts::Get(defaultText);
}

// Clearing _claimed opens the choice again, so one panel can serve several showings. A missing
// reward gives an empty value for its button text, and that button is still shown.
void ChooseRewardPanelBase::Show(RewardSO* special, RewardSO* defaultReward) {
  _special = special;
  _default = defaultReward;
  _claimed = false;
  if (ClaimRewardButton* s = specialClaim.Get())
    s->Show([this] { SpecialRewardClicked(); }, GetSpecialText(special ? meta_ui::RewardText(*special) : ""));
  if (ClaimRewardButton* d = defaultClaim.Get())
    d->Show([this] { DefaultRewardClicked(); }, GetDefaultText(defaultReward ? meta_ui::RewardText(*defaultReward) : ""));
}

void ChooseRewardPanelBase::SpecialRewardClicked() {
  if (_claimed) return;
  // The video's answer may come after the panel has gone, hence the Ref.
  eng::Ref<ChooseRewardPanelBase> self(this);
  AdvertisementManager::Instance().ShowVideo(
      [self](bool watched) {
        ChooseRewardPanelBase* me = self.Get();
        // _claimed is tested again because the default reward may have been taken while the video
        // was pending.
        if (!watched || !me || me->_claimed) return;  // not watched: the choice stays open
        me->UnSubscribeFromButtons(true);
        me->ConfirmReward(true);
        me->OnSpecialClaimed.Raise();
      },
      "choose_reward");
}

void ChooseRewardPanelBase::DefaultRewardClicked() {
  if (_claimed) return;
  UnSubscribeFromButtons(true);
  ConfirmReward(false);
  OnDefaultClaimed.Raise();
}

void ChooseRewardPanelBase::ConfirmReward(bool isSpecial) {
  // Set before collecting, so a claim triggered by the payout or its listeners is turned away. A
  // null reward pays nothing but still raises the event, which lets the owning popup close.
  // OnRewardClaimed therefore comes before the special or default event.
  _claimed = true;
  RewardSO* reward = isSpecial ? _special : _default;
  if (reward) reward->Collect();
  OnRewardClaimed.Raise(isSpecial);
}

void ChooseRewardPanelBase::SimulateSpecialClick() {
  if (specialClaim) specialClaim->SimulateClick();
  // Hiding the buttons does not cancel a video already requested, since its answer depends on
  // _claimed and not on them.
  UnSubscribeFromButtons(true);
}

void ChooseRewardPanelBase::SimulateDefaultClick() {
  if (defaultClaim) defaultClaim->SimulateClick();
  UnSubscribeFromButtons(true);
}

// The special button is always hidden; the argument decides only whether the default one goes too.
void ChooseRewardPanelBase::UnSubscribeFromButtons(bool unsubscribeDefault) {
  if (specialClaim) specialClaim->Hide();
  if (unsubscribeDefault && defaultClaim) defaultClaim->Hide();
}

void RewardPopupBase::Describe(eng::Fields& f) {
  PopupBase::Describe(f);
  f("mainClaimButton", mainClaimButton);
  f("mainRewardImage", mainRewardImage);
  f("mainRewardTexts", mainRewardTexts);
  f("headerText", headerText);
  f("mainRewardText", mainRewardText);
  f("shouldFormatMainRewardText", shouldFormatMainRewardText);
}

void RewardPopupBase::Initialize(ScreenShowData data) {
  PopupBase::Initialize(data);
  // Only data of the expected kind is used. An empty header leaves the header text as it stands.
  auto info = std::dynamic_pointer_cast<const RewardPopupShowInfo>(data);
  if (!info) return;
  mainReward = info->mainReward;
  if (eng::Text* header = headerText.Get(); header && !info->headerText.empty()) header->SetText(UiTexts::Get(info->headerText));
}

void RewardPopupBase::Show() {
  // Noted before the base call. Showing an open popup again must not clear _taken, or its reward
  // could be claimed a second time.
  bool wasActive = IsActive();
  PopupBase::Show();
  if (wasActive) return;
  _taken = false;
  _handlers.clear();
  if (eng::Button* claim = mainClaimButton.Get()) _handlers.push_back(claim->OnClick.Add([this] { MainClaim(); }));
  if (!mainReward) return;
  meta_ui::SetSprite(mainRewardImage.Get(), meta_ui::RewardSprite(*mainReward));
  const std::string shown = shouldFormatMainRewardText ? UiTexts::Format(mainRewardText, meta_ui::RewardText(*mainReward))
                                                       : mainRewardText;
  for (auto& t : mainRewardTexts)
    if (eng::Text* text = t.Get()) text->SetText(shown);
}

void RewardPopupBase::MainClaim() {
  if (_taken || !mainReward) return;
  // Set before Collect, so a second tap while the popup is closing pays nothing. Without a main
  // reward the tap neither pays nor closes.
  _taken = true;
  mainReward->Collect();
  ScreensManager::Instance().HidePopup(this);
}

void RewardPopupBase::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) _handlers.clear();
  PopupBase::Hide(data);
}

void RewardPopupTwoButtons::Describe(eng::Fields& f) {
  RewardPopupBase::Describe(f);
  f("additionalButton", additionalButton);
}

void RewardPopupTwoButtons::Show() {
  bool wasActive = IsActive();
  RewardPopupBase::Show();
  if (wasActive) return;
  if (eng::Button* extra = additionalButton.Get())
    _handlers.push_back(extra->OnClick.Add([this] { ScreensManager::Instance().HidePopup(this); }));
}

void RewardPopupChooseReward::Describe(eng::Fields& f) {
  RewardPopupTwoButtons::Describe(f);
  f("chooseRewardPanelBase", chooseRewardPanelBase);
}

void RewardPopupChooseReward::Initialize(ScreenShowData data) {
  RewardPopupTwoButtons::Initialize(data);
  auto info = std::dynamic_pointer_cast<const RewardPopupChooseRewardInfo>(data);
  // Data of another kind clears the default reward, so one from an earlier opening is not offered
  // again.
  _defaultReward = info ? info->defaultReward : nullptr;
}

void RewardPopupChooseReward::Show() {
  bool wasActive = IsActive();
  RewardPopupTwoButtons::Show();
  if (wasActive) return;
  if (ChooseRewardPanelBase* panel = chooseRewardPanelBase.Get()) {
    // The main reward becomes the special choice, the one behind the video.
    panel->Show(mainReward, _defaultReward);
    // Here _claimed is the subscription to the panel's event, not a flag as in the panel. Either
    // choice closes the popup.
    _claimed = panel->OnRewardClaimed.Add([this](bool) { ScreensManager::Instance().HidePopup(this); });
  }
}

void RewardPopupChooseReward::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) {
    // The subscription goes before the buttons, so the panel can no longer ask this popup to hide.
    // All of this happens before the base Hide, while IsActive can still tell an open popup from a
    // closed one.
    _claimed.Reset();
    if (ChooseRewardPanelBase* panel = chooseRewardPanelBase.Get()) panel->UnSubscribeFromButtons(true);
  }
  RewardPopupTwoButtons::Hide(data);
}

ENG_COMPONENT(ClaimRewardButton);
ENG_COMPONENT(ChooseRewardPanelBase);
ENG_COMPONENT(RewardPopupBase);
ENG_COMPONENT(RewardPopupTwoButtons);
ENG_COMPONENT(RewardPopupChooseReward);

}  // namespace game
