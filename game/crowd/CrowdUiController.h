#pragma once
// CrowdUiController: the member counter on the game screen. While the screen is shown it
// follows the loaded level's crowd: every change of the member count bounces the counter
// (a scale tween of _targetCurrencyPoint eased by _bounceCurve, which should end at 0 so the
// scale comes back) and shows the new count as a plain number. A bounce already running is
// not restarted. A part of the game screen; it subscribes in Show and unsubscribes in Hide.
#include <cstdint>

#include "engine/anim/Curve.h"
#include "engine/anim/Tween.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/ui/ScreenTypes.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace game {

class CrowdController;

class CrowdUiController : public eng::Component, public IScreenComponent {
 public:
  CrowdUiController();

  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override;

  bool IsBouncing() const { return _scaleTargetTween.IsActive(); }
  void SetTargets(eng::Node* bounce, eng::Text* countText);
  void SetBounce(float scale, float seconds, eng::Curve curve);

  void Describe(eng::Fields& f) override;

 private:
  void OnCrowdCapacityChanged(int32_t count);
  void ShowCount(int32_t count);
  void Bounce();
  void Unsubscribe();

  eng::Ref<eng::Node> _targetCurrencyPoint;  // what bounces: the counter's icon and number
  float _bounceScaleValue = 1.2f;            // uniform scale at the top of the bounce
  float _bounceDuration = 0.25f;             // seconds
  eng::Curve _bounceCurve;                   // fraction of the way to the top over 0..1, 0 -> 1 -> 0
  eng::Ref<eng::Text> _crowdCountText;
  eng::Tween _scaleTargetTween;

  eng::Ref<CrowdController> _crowd;  // whose count we follow while shown
  eng::Subscription _countChanged;
};

}  // namespace game
