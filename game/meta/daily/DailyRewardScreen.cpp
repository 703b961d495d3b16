/*
 * Builds the block of daily rewards from a template and sends a single claim to
 * DailyRewardManager. Initialize takes the show data, replaces the elements and stores whether
 * claiming is allowed; Show then reads that flag, so it has to come second. A claim grants the
 * reward and hides the popup, and the elements stay as built until the next Initialize.
 */
#include "game/meta/daily/DailyRewardScreen.h"

#include "engine/content/Clone.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/meta/MetaUi.h"
#include "game/ui/ScreensManager.h"
#include "game/ui/UiTexts.h"

namespace game {

void DailyRewardScreenElement::Describe(eng::Fields& f) {
  f("receivedBackgroundSprite", receivedBackgroundSprite);
  f("currentReceiveBackgroundSprite", currentReceiveBackgroundSprite);
  f("notReceivedBackgroundSprite", notReceivedBackgroundSprite);
  f("backgroundImage", backgroundImage);
  f("rewardImage", rewardImage);
  f("topText", topText);
  f("bottomText", bottomText);
  f("receivedMark", receivedMark);
}

// Day indexes start at 0 and are shown from 1. A day without a reward gets an empty text and keeps
// the picture its copy came with.
void DailyRewardScreenElement::Setup(const DailyRewardInfoStruct& info, DailyRewardStates state) {
  _state = state;
  const std::string& background = state == DailyRewardStates::Received         ? receivedBackgroundSprite
                                  : state == DailyRewardStates::CurrentReceive ? currentReceiveBackgroundSprite
                                                                               : notReceivedBackgroundSprite;
  meta_ui::SetSprite(backgroundImage.Get(), background);
  if (eng::Text* top = topText.Get()) top->SetText(std::to_string(info.dayIndex + 1));
  if (eng::Text* bottom = bottomText.Get()) bottom->SetText(info.reward ? meta_ui::RewardText(*info.reward) : "");
  if (info.reward) meta_ui::SetSprite(rewardImage.Get(), meta_ui::RewardSprite(*info.reward));
  if (eng::Node* mark = receivedMark.Get()) mark->SetActive(state == DailyRewardStates::Received);
}

void BaseDailyRewardScreen::Describe(eng::Fields& f) {
  PopupBase::Describe(f);
  f("rewardElementTemplate", rewardElementTemplate);
  f("rewardElementsRoot", rewardElementsRoot);
  f("claimButton", claimButton);
  f("claimText", claimText);
}

void BaseDailyRewardScreen::Initialize(ScreenShowData data) {
  PopupBase::Initialize(data);
  // Data of another type leaves the elements and the claim flag as they were.
  auto info = std::dynamic_pointer_cast<const DailyRewardScreenInfo>(data);
  if (!info) return;
  // Destroys the nodes of the earlier block and then drops the pointers, so none is left pointing
  // at a removed element.
  for (DailyRewardScreenElement* element : _elements) GetNode().GetScene().Destroy(&element->GetNode());
  _elements.clear();
  eng::Node* templ = rewardElementTemplate.Get();
  eng::Node* root = rewardElementsRoot.Get();
  if (!templ || !root) {
    eng::Log::Error("BaseDailyRewardScreen: rewardElementTemplate or rewardElementsRoot is missing");
    return;
  }
  // The template itself stays hidden; each copy is switched on separately after cloning.
  templ->SetActive(false);
  const DailyRewardsStack& stack = info->dailyRewardsStack;
  for (size_t i = 0; i < stack.stack.size(); ++i) {
    eng::Node* copy = eng::Clone(*templ, root);
    copy->SetActive(true);
    auto* element = copy->GetComponent<DailyRewardScreenElement>();
    if (!element) continue;
    const auto index = static_cast<int32_t>(i);
    // The state follows from the position alone: with current position 4, elements 0 to 3 are
    // received, 4 is current and 5 to 8 are still to come. A finished list arrives with position
    // 9, so all are received.
    element->Setup(stack.stack[i], index < stack.currentRewardIndexInStack    ? DailyRewardStates::Received
                                   : index == stack.currentRewardIndexInStack ? DailyRewardStates::CurrentReceive
                                                                              : DailyRewardStates::NotReceived);
    _elements.push_back(element);
  }
  _canClaim = info->canClaim;
}

// Sets up the button only when the popup was not active before, using the flag that Initialize
// stored.
void BaseDailyRewardScreen::Show() {
  bool wasActive = IsActive();
  PopupBase::Show();
  if (wasActive) return;
  if (eng::Button* claim = claimButton.Get()) {
    claim->SetInteractable(_canClaim);
    // Kept in a single subscription, which Hide releases, so a claim handler lasts for one
    // showing.
    _claim = claim->OnClick.Add([this] { Claim(); });
  }
  if (eng::Text* text = claimText.Get()) text->SetText(UiTexts::Get(_canClaim ? "daily.claim" : "daily.tomorrow"));
}

// Hides the popup whether or not the manager accepted the claim. The flag is checked here as well
// as on the button, so a tap that still arrives after the first grants nothing.
void BaseDailyRewardScreen::Claim() {
  if (!_canClaim) return;
  _canClaim = false;  // one claim per showing, however fast the taps
  DailyRewardManager::Instance().RewardClaimed();
  ScreensManager::Instance().HidePopup(this);
}

void BaseDailyRewardScreen::Hide(const ScreenBaseHideInfo& data) {
  // Released before the base call, so taps made while the popup is going away no longer reach
  // Claim.
  if (IsActive()) _claim.Reset();
  PopupBase::Hide(data);
}

ENG_COMPONENT(DailyRewardScreenElement);
ENG_COMPONENT(BaseDailyRewardScreen);

}  // namespace game
