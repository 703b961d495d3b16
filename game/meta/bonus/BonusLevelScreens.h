#pragma once
// The bonus level from the features hub: while it runs, an overlay over the game screen
// shows the common location's progress strip, the level's tutorial hint and markers for the
// level's connectors (the finish pinned to the border when off the screen, the coins ahead);
// after a win the reward screen runs a timing meter - tap to stop it for a multiplier of the
// coins the run earned - and pays; either end goes back to the main level in the menu.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/levels/common/CommonLevelsManager.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng

namespace game {

class CommonLocationProgressUiController;
class SuccessfulActionUiController;

class BonusLevelHudPopup : public PopupBase {
 public:
  void Describe(eng::Fields& f) override;
  void Show() override;

  eng::Ref<CommonLocationProgressUiController> _strip;
};

struct BonusRewardInfo : ScreenBaseShowInfo {
  CommonLevelResult Result;
  int32_t BaseReward = 0;  // coins before the multiplier
};

class BonusRewardScreen : public PopupBase {
 public:
  void Describe(eng::Fields& f) override;
  void Initialize(ScreenShowData data) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;

  // The stop tap: grades the meter and shows what the claim will pay.
  void StopMeter();
  // Pays (after a win) and goes back to the main level.
  void Claim();
  bool IsStopped() const { return _stopped; }
  int32_t Payout() const { return _payout; }

  eng::Ref<SuccessfulActionUiController> _meter;
  eng::Ref<eng::Button> _stopButton;
  eng::Ref<eng::Button> _claimButton;
  eng::Ref<eng::Text> _titleText;
  eng::Ref<eng::Text> _rewardText;
  eng::Ref<eng::Node> _meterRoot;  // hidden after a loss

 private:
  void RefreshTexts();
  std::shared_ptr<const BonusRewardInfo> _info;
  std::vector<eng::Subscription> _buttons;
  bool _stopped = false;
  bool _claimed = false;
  float _multiplier = 1.0f;
  int32_t _payout = 0;
};

// Glue between the hub, the common levels and the two screens above.
namespace BonusLevels {
// The hub's button: plays the current common level; false (with the hub's info line) when
// none can be played.
bool Play();
// Coins a won run pays before the multiplier.
int32_t BaseReward(const CommonLevelResult& result);
}  // namespace BonusLevels

}  // namespace game
