/*
 * Runs the prize wheel's screen, from the tap on the spin button to the offer of the prize. Create
 * clones one chip per slice and listens for prizes. A tap goes to TrySpin, which uses the day's
 * free spin or asks for a video, and Spin then starts the wheel. When it stops, PrizeWheel looks
 * up the slice's reward and raises OnPrize, and OfferPrize opens the popup. Refresh has to follow
 * a change of the spinning state, since the button and the video icon are set only there.
 */
#include "game/meta/wheel/WheelScreen.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/content/Clone.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/KeysCurrencyRewardSO.h"
#include "game/economy/MainCurrencyRewardSO.h"
#include "game/meta/MetaUi.h"
#include "game/meta/rewards/RewardPopups.h"
#include "game/ui/ScreensManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/ui/UiTexts.h"

namespace game {

// A slice with no configuration or no reward still raises the event, with a null prize.
void PrizeWheel::OnStoppedOnIndex(int32_t index) {
  RewardSO* prize = nullptr;
  if (const WheelConfiguration* c = wheelConfiguration.Get())
    if (size_t(index) < c->sliceConfigurations.size()) prize = c->sliceConfigurations[size_t(index)].reward.Get();
  OnPrize.Raise(index, prize);
}

void PrizeWheel::Describe(eng::Fields& f) {
  BaseWheel::Describe(f);
  f("ringRadius", ringRadius);
}

// Places the chips at once, without waiting for the next change of rotation.
void PrizeWheel::SetSlices(std::vector<eng::Ref<eng::RectTransform>> slices) {
  _slices = std::move(slices);
  OnRotationChanged();
}

void PrizeWheel::OnRotationChanged() {
  for (size_t i = 0; i < _slices.size(); ++i)
    if (eng::RectTransform* chip = _slices[i].Get()) {
      // Slice i is on top (90 degrees) when the rotation is i slices on.
      const float degrees = 90.0f + Rotation() - SliceAngle * float(i);
      // With 8 slices and a rotation of 90, slice 2 gives 90 + 90 - 90 = 90 degrees, the top. Only
      // positions change, so the chips are not turned themselves.
      const float radians = glm::radians(degrees);
      chip->SetAnchoredPosition(ringRadius * glm::vec2(std::cos(radians), std::sin(radians)));
    }
}

void WheelScreen::Describe(eng::Fields& f) {
  MonetizationBaseScreen::Describe(f);
  f("wheel", wheel);
  f("sliceTemplate", sliceTemplate);
  f("slicesRoot", slicesRoot);
  f("spinButton", spinButton);
  f("spinVideoIcon", spinVideoIcon);
  f("resultText", resultText);
  f("sliceSprite", sliceSprite);
}

void WheelScreen::Create() {
  MonetizationBaseScreen::Create();
  PrizeWheel* w = wheel.Get();
  eng::Node* templ = sliceTemplate.Get();
  if (!w || !templ || !slicesRoot) return;
  // Must come before SetSlices, which places the chips by the slice angle and rotation set here.
  w->Initialize(0);
  templ->SetActive(false);
  const WheelConfiguration* c = w->wheelConfiguration.Get();
  std::vector<eng::Ref<eng::RectTransform>> chips;
  for (int32_t i = 0; c && i < c->slicesCount; ++i) {
    eng::Node* slice = eng::Clone(*templ, slicesRoot.Get());
    slice->SetActive(true);
    chips.emplace_back(slice->GetComponent<eng::RectTransform>());
    // A slice without configuration keeps the template's look but still takes its place, so chip
    // and slice numbers match.
    if (size_t(i) >= c->sliceConfigurations.size()) continue;
    const WheelSliceConfiguration& config = c->sliceConfigurations[size_t(i)];
    if (auto* image = slice->GetComponent<eng::Image>()) {
      // Set on each copy: a copied image does not keep the picture of its template.
      meta_ui::SetSprite(image, sliceSprite);
      image->SetColor(config.color);
    }
    if (RewardSO* reward = config.reward.Get()) {
      if (eng::Node* icon = slice->FindChild("Icon")) meta_ui::SetSprite(icon->GetComponent<eng::Image>(), meta_ui::RewardSprite(*reward));
      if (eng::Node* label = slice->FindChild("Amount"))
        if (auto* text = label->GetComponent<eng::Text>()) text->SetText(meta_ui::RewardText(*reward));
    }
  }
  w->SetSlices(std::move(chips));
  // For the screen's whole life: a spin that ends after the screen was left still pays.
  _prize = w->OnPrize.Add([this](int32_t, RewardSO* prize) {
    if (eng::Text* text = resultText.Get())
      text->SetText(prize ? UiTexts::Format(UiTexts::Get("wheel.won"), meta_ui::RewardText(*prize)) : "");
    if (prize) OfferPrize(*prize);
    Refresh();
  });
}

// Compares calendar dates, not elapsed hours: after a free spin late in the evening, the next is
// ready past midnight. With nothing saved, the date loads as DateTime::Min and the spin is free.
bool WheelScreen::HasFreeSpin() {
  const eng::DateTime last = eng::SaveStore::Shared().Load(LastFreeSpinKey, eng::DateTime::Min());
  const eng::DateTime now = eng::DeviceClock::Now();
  return !(last.year == now.year && last.month == now.month && last.day == now.day);
}

void WheelScreen::Show() {
  // Read before the base call, which may change it; a repeated Show then keeps the result text.
  bool wasActive = IsActive();
  MonetizationBaseScreen::Show();
  if (wasActive) return;
  _buttons.clear();
  if (eng::Button* spin = spinButton.Get()) _buttons.push_back(spin->OnClick.Add([this] { TrySpin(); }));
  if (eng::Text* text = resultText.Get()) text->SetText("");
  Refresh();
}

void WheelScreen::Refresh() {
  const bool spinning = wheel && wheel->IsSpinning();
  if (eng::Button* spin = spinButton.Get()) spin->SetInteractable(!spinning);
  if (eng::Node* icon = spinVideoIcon.Get()) icon->SetActive(!HasFreeSpin());
}

// The free spin goes first; a video is asked for only once it is used up.
bool WheelScreen::TrySpin(int32_t toIndex) {
  PrizeWheel* w = wheel.Get();
  if (!w || w->IsSpinning()) return false;
  if (HasFreeSpin()) {
    Spin(toIndex, true);
    return true;
  }
  bool spun = false;
  eng::Ref<WheelScreen> self(this);
  AdvertisementManager::Instance().ShowVideo(
      [self, toIndex, &spun](bool watched) {
        if (!watched || !self) return;
        self->Spin(toIndex, false);
        spun = true;
      },
      "wheel_screen");
  return spun;
}

// Needs a wheel, which TrySpin has checked. Refresh comes after StartSpin so that it finds the
// wheel spinning and disables the button.
void WheelScreen::Spin(int32_t toIndex, bool free) {
  if (free) eng::SaveStore::Shared().Save(LastFreeSpinKey, eng::DeviceClock::Now());
  if (eng::Text* text = resultText.Get()) text->SetText("");
  wheel->StartSpin(toIndex);
  Refresh();
}

// The popup info holds plain pointers, so the screen owns the doubled reward in _doubled until the
// next prize replaces it. A prize of 50 coins gives a main reward of 100 and a default of 50. For
// a type other than coins or keys, both pointers name the same prize.
void WheelScreen::OfferPrize(RewardSO& prize) {
  _doubled.reset();
  if (auto* coins = dynamic_cast<MainCurrencyRewardSO*>(&prize)) {
    auto doubled = std::make_unique<MainCurrencyRewardSO>();
    doubled->amountToAdd = coins->amountToAdd * 2;
    _doubled = std::move(doubled);
  } else if (auto* keys = dynamic_cast<KeysCurrencyRewardSO*>(&prize)) {
    auto doubled = std::make_unique<KeysCurrencyRewardSO>();
    doubled->amountToAdd = keys->amountToAdd * 2;
    _doubled = std::move(doubled);
  }
  auto info = std::make_shared<RewardPopupChooseRewardInfo>();
  info->mainReward = _doubled ? _doubled.get() : &prize;
  info->defaultReward = &prize;
  info->headerText = "wheel.title";
  // Without the popup the prize is still the player's.
  if (!ScreensManager::Instance().ShowPopup<RewardPopupChooseReward>(info)) prize.Collect();
}

// Drops the tap handler, which Show adds again on the next activation.
void WheelScreen::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) _buttons.clear();
  MonetizationBaseScreen::Hide(data);
}

ENG_COMPONENT(PrizeWheel);
ENG_COMPONENT(WheelScreen);

}  // namespace game
