#pragma once
// The rate popup: a row of stars (built from a template when the popup is made), a rate
// button that does nothing until a star is chosen, a not-now button that fades in a
// reminder, and its close button, which answers 0 stars.
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/ObjectsSwitcher.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Button;
class CanvasGroup;
class Node;
}  // namespace eng

namespace game {

class RateStarUiElement : public eng::Component {
 public:
  eng::Event<RateStarUiElement&> OnStarClicked;

  void Describe(eng::Fields& f) override;
  void Initialize();
  void Refresh(bool isActive);

  eng::Ref<eng::Button> _startButton;
  std::string _enableStarSprite, _disableStarSprite;
  int32_t Index = 0;

 private:
  eng::Subscription _click;
};

class RatePopup : public PopupBase {
 public:
  void Describe(eng::Fields& f) override;
  void Create() override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  void CloseButtonClicked() override;
  void OnFrame() override;

  const std::vector<RateStarUiElement*>& Stars() const { return _starUiElements; }
  bool IsRated() const { return _isRated; }

  eng::Ref<eng::Button> _rateButton, _notRateButton;
  eng::Ref<eng::Node> _starTemplate, _starRoot;
  int32_t _starsCount = 5;
  int32_t _minStarsCountToCompleteRate = 5;
  ObjectsSwitcher _rateSwitcher;  // shown once a star is chosen
  eng::Ref<eng::CanvasGroup> _notRatedCanvasGroup;
  float _timeToShowNotRated = 0.5f;  // seconds

 private:
  void StarClicked(RateStarUiElement& star);
  void RateClicked();
  std::vector<RateStarUiElement*> _starUiElements;
  std::vector<eng::Subscription> _handlers;
  bool _isRated = false;
  int32_t _currentRate = 0;
  float _fade = -1.0f;  // seconds into the not-rated fade; negative while none runs
};

}  // namespace game
