#pragma once
// The hub's wheel of fortune: PrizeWheel pays the prize of the slice it stops on; the
// screen builds the slices from a template, offers one free spin a day (the device clock's
// calendar day, kept under "wheel_last_free_spin") and further spins for a rewarded video.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/meta/hub/MonetizationBaseScreen.h"
#include "game/meta/wheel/BaseWheel.h"

namespace eng {
class Button;
class Node;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

// Interface rectangles do not rotate, so the interface wheel is a ring of prize chips that
// travel round its centre as the wheel turns; the chip under the pointer is the slice.
class PrizeWheel : public BaseWheel {
 public:
  // The slice stopped on and its prize (null for an empty slice); the screen grants it.
  eng::Event<int32_t, RewardSO*> OnPrize;

  void Describe(eng::Fields& f) override;
  void SetSlices(std::vector<eng::Ref<eng::RectTransform>> slices);

  float ringRadius = 280.0f;  // canvas units from the centre to a chip's centre

 protected:
  void OnStoppedOnIndex(int32_t index) override;
  void OnRotationChanged() override;

 private:
  std::vector<eng::Ref<eng::RectTransform>> _slices;
};

class WheelScreen : public MonetizationBaseScreen {
 public:
  static constexpr std::string_view LastFreeSpinKey = "wheel_last_free_spin";

  void Describe(eng::Fields& f) override;
  void Create() override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;

  // Today's free spin is not taken yet.
  static bool HasFreeSpin();
  // Spins when allowed (free, or after a watched video); false otherwise.
  bool TrySpin(int32_t toIndex = -1);

  eng::Ref<PrizeWheel> wheel;
  eng::Ref<eng::Node> sliceTemplate, slicesRoot;
  eng::Ref<eng::Button> spinButton;
  eng::Ref<eng::Node> spinVideoIcon;  // shown when the next spin costs a video
  eng::Ref<eng::Text> resultText;
  std::string sliceSprite;  // each chip's picture, tinted by its slice's colour

 private:
  void Refresh();
  void Spin(int32_t toIndex, bool free);
  // The prize in the reward choice: as won, or doubled for a video.
  void OfferPrize(RewardSO& prize);
  std::unique_ptr<RewardSO> _doubled;
  std::vector<eng::Subscription> _buttons;
  eng::Subscription _prize;
};

}  // namespace game
