#pragma once
// Reward popups: RewardPopupBase presents one reward and grants it on a tap; the two-button
// popup adds a button that closes without taking; the choice popup hosts ChooseRewardPanelBase,
// which offers a plain reward or a better one for a rewarded video. Every grant goes through
// RewardSO::Collect, and after either claim both claim buttons hide, so one showing pays once.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

namespace game {

class RewardSO;

struct RewardPopupShowInfo : ScreenBaseShowInfo {
  RewardSO* mainReward = nullptr;
  std::string headerText;  // a text key; empty keeps the popup's own header
};

struct RewardPopupChooseRewardInfo : RewardPopupShowInfo {
  RewardSO* defaultReward = nullptr;
};

// A claim button that accepts taps at once and fades in after a delay.
class ClaimRewardButton : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  void OnFrame() override;
  void Show(std::function<void()> clickCallback, const std::string& buttonText);
  void Hide();
  void SimulateClick();
  bool IsShown() const { return _shown; }

  eng::Ref<eng::Button> claimButton;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::Text> text;
  float delayToShowButton = 0.0f;  // seconds
  float buttonShowDuration = 0.3f;  // seconds of the fade

 private:
  std::vector<eng::Subscription> clickCallbacks;
  std::function<void()> _callback;
  float _elapsed = -1.0f;  // seconds since shown while fading; negative when still
  bool _shown = false;
};

class ChooseRewardPanelBase : public eng::Component {
 public:
  eng::Event<> OnDefaultClaimed;
  eng::Event<> OnSpecialClaimed;
  eng::Event<bool> OnRewardClaimed;  // true: the special reward was taken

  void Describe(eng::Fields& f) override;
  virtual void Show(RewardSO* special, RewardSO* defaultReward);
  virtual void ConfirmReward(bool isSpecial);
  void SimulateSpecialClick();
  void SimulateDefaultClick();
  void UnSubscribeFromButtons(bool unsubscribeDefault);
  std::string GetSpecialText(const std::string& value) const;
  std::string GetDefaultText(const std::string& value) const;

  eng::Ref<ClaimRewardButton> specialClaim, defaultClaim;
  std::string specialText = "{0}", defaultText = "{0}";  // text keys
  bool isFormatSpecial = true, isFormatDefault = true;

 private:
  void SpecialRewardClicked();
  void DefaultRewardClicked();
  RewardSO* _special = nullptr;
  RewardSO* _default = nullptr;
  bool _claimed = false;
};

class RewardPopupBase : public PopupBase {
 public:
  void Describe(eng::Fields& f) override;
  void Initialize(ScreenShowData data) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  RewardSO* MainReward() const { return mainReward; }

  eng::Ref<eng::Button> mainClaimButton;
  eng::Ref<eng::Image> mainRewardImage;
  std::vector<eng::Ref<eng::Text>> mainRewardTexts;
  eng::Ref<eng::Text> headerText;
  std::string mainRewardText = "{0}";
  bool shouldFormatMainRewardText = true;

 protected:
  virtual void MainClaim();
  RewardSO* mainReward = nullptr;
  std::vector<eng::Subscription> _handlers;
  bool _taken = false;
};

class RewardPopupTwoButtons : public RewardPopupBase {
 public:
  void Describe(eng::Fields& f) override;
  void Show() override;

  eng::Ref<eng::Button> additionalButton;
};

class RewardPopupChooseReward : public RewardPopupTwoButtons {
 public:
  void Describe(eng::Fields& f) override;
  void Initialize(ScreenShowData data) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;

  eng::Ref<ChooseRewardPanelBase> chooseRewardPanelBase;

 private:
  RewardSO* _defaultReward = nullptr;
  eng::Subscription _claimed;
};

}  // namespace game
