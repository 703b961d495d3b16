#pragma once
// The daily rewards popup: the current block of nine days (taken, today's, to come) built
// from an element template, and one claim button. Elements of an earlier showing are
// removed before a new block is built. The claim button is off when the show data says
// today's reward is already taken.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/meta/daily/DailyRewardManager.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

class DailyRewardScreenElement : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  void Setup(const DailyRewardInfoStruct& info, DailyRewardStates state);
  DailyRewardStates State() const { return _state; }

  std::string receivedBackgroundSprite, currentReceiveBackgroundSprite, notReceivedBackgroundSprite;
  eng::Ref<eng::Image> backgroundImage, rewardImage;
  eng::Ref<eng::Text> topText, bottomText;
  eng::Ref<eng::Node> receivedMark;  // a tick over days taken; optional

 private:
  DailyRewardStates _state = DailyRewardStates::NotReceived;
};

class BaseDailyRewardScreen : public PopupBase {
 public:
  void Describe(eng::Fields& f) override;
  void Initialize(ScreenShowData data) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;

  const std::vector<DailyRewardScreenElement*>& Elements() const { return _elements; }
  bool CanClaim() const { return _canClaim; }

  eng::Ref<eng::Node> rewardElementTemplate, rewardElementsRoot;
  eng::Ref<eng::Button> claimButton;
  eng::Ref<eng::Text> claimText;  // "claim" or "come back tomorrow"

 private:
  void Claim();
  std::vector<DailyRewardScreenElement*> _elements;
  eng::Subscription _claim;
  bool _canClaim = false;
};

}  // namespace game
