#pragma once
// The chest room popup: a grid of closed chests, the best reward shown from the start, the
// openings left, and after the free openings an offer of more for a video (or no thanks),
// then a final continue. Showing it starts a visit (the keys are paid then); a visit that
// cannot be paid closes the popup at once. Each chest reveals what the room draws at its press.
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/ObjectsSwitcher.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

class RewardSO;

class ChestRoomElement : public eng::Component {
 public:
  eng::Event<ChestRoomElement&> OnButtonDownEvent;

  void Describe(eng::Fields& f) override;
  void OnCreated() override;
  void SetClosed(const std::string& closedSprite);
  // Shows and grants the content; a skin is worn at once when `wearSkins`.
  void SetRewarded(RewardSO& content, bool wearSkins);
  bool IsOpened() const { return _opened; }
  RewardSO* Content() const { return _content; }

  eng::Ref<eng::Button> _button;
  eng::Ref<eng::Image> _image;
  eng::Ref<eng::Text> _text;  // the amount of a money reward
  std::string _openSound;  // clip name
  int32_t Index = 0;

 private:
  bool _opened = false;
  RewardSO* _content = nullptr;
  eng::Subscription _press;
};

class ChestRoomScreen : public PopupBase {
 public:
  void Describe(eng::Fields& f) override;
  void Create() override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;

  std::vector<eng::Ref<ChestRoomElement>> _chestRoomElements;
  eng::Ref<eng::Image> _bestRewardImage;
  eng::Ref<eng::Text> _bestRewardText, _keysText, _addKeysText;
  eng::Ref<eng::Button> _rewardedKeysButton, _noThanksButton, _continueButton;
  ObjectsSwitcher _hasRewardContinueElementsSwitcher;  // the offer of more openings
  ObjectsSwitcher _noRewardContinueElementsSwitcher;   // the final continue
  ObjectsSwitcher _canSpendKeysSwitcher;               // openings are left
  std::string _addKeysTextFormat = "chests.more";

 private:
  void RefreshKeys();
  void Close();
  std::vector<eng::Subscription> _subscriptions;  // for the popup's life
  ChestRoomElement* _lastPushedElement = nullptr;
  bool _visit = false;
};

}  // namespace game
