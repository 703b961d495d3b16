#pragma once
// ProgressSkinUiController: the win screen's bar towards a progress skin. Shown with the
// skin progress goes to, it draws the stored share at once, then (with automatic control)
// stores one more share and, after a short wait, fills the bar up to it with the percentage
// counting along. A full bar reads as IsCompleted once the fill has ended; the win screen
// then opens the offer screen (ShowProgressScreen). Its buttons watch a video for another
// share or for the skin itself. Hiding cancels a wait or a fill still pending, and, without
// an offer screen, throws away a full bar nobody took.
#include <functional>

#include "engine/anim/Tween.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/DelayManager.h"
#include "game/core/ObjectsSwitcher.h"
#include "game/ui/ScreenTypes.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace game {

class DefaultSkinReward;
class ProgressSkinSettings;

class ProgressSkinUiController : public eng::Component, public IScreenComponent {
 public:
  void Create() override {}
  void Initialize(const ScreenShowData& info) override;
  void Show() override;
  void Hide() override;

  bool IsCompleted() const { return _isCompleted; }
  DefaultSkinReward* CurrentReward() const { return _reward.Get(); }
  // Opens the offer screen for the skin; `callback` runs when the offer is over.
  void ShowProgressScreen(std::function<void()> callback);
  bool HasProgressScreen() const { return _useProgressSkinScreen; }
  // The bar's fill now (0..1), for tests.
  float Fill() const;

  void Describe(eng::Fields& f) override;

  eng::Ref<eng::Button> _addProgressButton;  // optional
  eng::Ref<eng::Button> _addSkinButton;      // optional

 private:
  void Refresh();
  void AddProgress();
  void RefreshWithAnimation();
  void ShowText(int value);
  int Required() const;
  const ProgressSkinSettings& Settings() const;

  eng::Ref<eng::Image> _progressImage;
  eng::Ref<eng::Image> _rewardImage;  // optional
  eng::Ref<eng::Text> _progressText;
  ObjectsSwitcher _completedProgressSwitcher;
  bool _isAutomaticControl = true;
  float _animationDelayToFill = 1.0f;  // seconds
  float _animationFillTime = 1.0f;     // seconds
  ObjectsSwitcher _emptyRewardSwitcher;
  bool _useProgressSkinScreen = true;  // a full bar opens CommonProgressSkinScreen
  eng::Ref<ProgressSkinSettings> _skinSettings;

  eng::Ref<DefaultSkinReward> _reward;
  bool _isCompleted = false;
  DelayHandle _fillDelay;
  eng::Tween _fillTween;
  std::vector<eng::Subscription> _buttons;
};

}  // namespace game
