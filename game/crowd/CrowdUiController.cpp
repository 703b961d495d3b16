/*
 * Keeps a number and a bounce in step with the current crowd. Show picks the crowd and subscribes,
 * each count event then runs Bounce and ShowCount, and Hide drops the subscription. A missing text
 * or bounce target silences only its own half.
 */
#include "game/crowd/CrowdUiController.h"

#include <string>

#include "engine/anim/TweenSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/crowd/CrowdController.h"

namespace game {

ENG_COMPONENT(CrowdUiController);

// With the default 1.2 and 0.25 s, a node at scale 1 peaks at 1.2 after 0.125 s and is back at 1
// at the end.
CrowdUiController::CrowdUiController()
    : _bounceCurve(std::vector<eng::Keyframe>{{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, -4.0f}}) {}

void CrowdUiController::Describe(eng::Fields& f) {
  f("_targetCurrencyPoint", _targetCurrencyPoint);
  f("_bounceScaleValue", _bounceScaleValue);
  f("_bounceDuration", _bounceDuration);
  f("_bounceCurve", _bounceCurve);
  f("_crowdCountText", _crowdCountText);
}

void CrowdUiController::SetTargets(eng::Node* bounce, eng::Text* countText) {
  _targetCurrencyPoint = bounce;
  _crowdCountText = countText;
}

void CrowdUiController::SetBounce(float scale, float seconds, eng::Curve curve) {
  _bounceScaleValue = scale;
  _bounceDuration = seconds;
  _bounceCurve = std::move(curve);
}

void CrowdUiController::Show() {
  // Comes before the lookup, so showing again with no crowd does not leave the former one
  // connected.
  Unsubscribe();
  CrowdController* crowd = CrowdController::Current();
  if (!crowd) return;
  _countChanged = crowd->OnCrowdCapacityChanged.Add(this, &CrowdUiController::OnCrowdCapacityChanged);
  _crowd = crowd;
  // The event reports only later changes, so the starting count is written here, without a bounce.
  ShowCount(crowd->MembersCount());
}

void CrowdUiController::Hide() { Unsubscribe(); }

void CrowdUiController::Unsubscribe() {
  _countChanged.Reset();
  _crowd.Reset();
}

void CrowdUiController::OnCrowdCapacityChanged(int32_t count) {
  Bounce();
  ShowCount(count);
}

void CrowdUiController::ShowCount(int32_t count) {
  if (eng::Text* text = _crowdCountText.Get()) text->SetText(std::to_string(count));
}

void CrowdUiController::Bounce() {
  // A change during a bounce still updates the number, as ShowCount runs separately.
  if (_scaleTargetTween.IsActive()) return;
  eng::Node* target = _targetCurrencyPoint.Get();
  if (!target) return;
  _scaleTargetTween = eng::TweenSystem::Of(GetScene()).Scale(*target, _bounceScaleValue, _bounceDuration);
  _scaleTargetTween.SetEase(_bounceCurve);
  // Cleared so the next change may bounce again.
  eng::Ref<CrowdUiController> self(this);
  // Holds a Ref rather than `this`, so a tween completing after the component is gone does
  // nothing.
  _scaleTargetTween.OnComplete([self] {
    if (CrowdUiController* ui = self.Get()) ui->_scaleTargetTween = {};
  });
}

}  // namespace game
