/*
 * Builds a row of stars, lets the player choose one and turns the choice into a mark for
 * RateManager. Create makes the stars once; each new opening then clears the choice and wires the
 * buttons again. A star click arrives through OnStarClicked, and the rate button acts only after
 * that. OnFrame runs the reminder's fade, with a negative _fade meaning idle.
 */
#include "game/meta/rate/RatePopup.h"

#include <algorithm>

#include "engine/content/Clone.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/meta/MetaUi.h"
#include "game/meta/rate/RateManager.h"
#include "game/ui/ScreensManager.h"

namespace game {

void RateStarUiElement::Describe(eng::Fields& f) {
  f("_startButton", _startButton);
  f("_enableStarSprite", _enableStarSprite);
  f("_disableStarSprite", _disableStarSprite);
}

void RateStarUiElement::Initialize() {
  Refresh(false);
  if (eng::Button* button = _startButton.Get()) _click = button->OnClick.Add([this] { OnStarClicked.Raise(*this); });
}

void RateStarUiElement::Refresh(bool isActive) {
  if (eng::Button* button = _startButton.Get())
    meta_ui::SetSprite(button->GetNode().GetComponent<eng::Image>(), isActive ? _enableStarSprite : _disableStarSprite);
}

void RatePopup::Describe(eng::Fields& f) {
  PopupBase::Describe(f);
  f("_rateButton", _rateButton);
  f("_notRateButton", _notRateButton);
  f("_starTemplate", _starTemplate);
  f("_starRoot", _starRoot);
  f("_starsCount", _starsCount);
  f("_minStarsCountToCompleteRate", _minStarsCountToCompleteRate);
  f("_rateSwitcher", _rateSwitcher);
  f("_notRatedCanvasGroup", _notRatedCanvasGroup);
  f("_timeToShowNotRated", _timeToShowNotRated);
}

void RatePopup::Create() {
  PopupBase::Create();
  eng::Node* templ = _starTemplate.Get();
  if (!templ || !_starRoot) return;
  // The template itself stays hidden and only its copies are switched on. Without a template or
  // root there are no stars, so the rate button has nothing to act on.
  templ->SetActive(false);
  for (int32_t i = 0; i < _starsCount; ++i) {
    eng::Node* copy = eng::Clone(*templ, _starRoot.Get());
    copy->SetActive(true);
    if (auto* star = copy->GetComponent<RateStarUiElement>()) {
      star->Index = i;
      star->Initialize();
      _starUiElements.push_back(star);
    }
  }
}

void RatePopup::Show() {
  // Read before the base call, so that showing an open popup again neither drops the chosen star
  // nor counts as another showing.
  bool wasActive = IsActive();
  PopupBase::Show();
  if (wasActive) return;
  _handlers.clear();
  if (eng::Button* rate = _rateButton.Get()) _handlers.push_back(rate->OnClick.Add([this] { RateClicked(); }));
  if (eng::Button* later = _notRateButton.Get())
    _handlers.push_back(later->OnClick.Add([this] {
      // Taps during a running fade are ignored; one after it has finished plays the fade again
      // from zero.
      if (_fade < 0.0f) _fade = 0.0f;
    }));
  for (RateStarUiElement* star : _starUiElements) {
    star->Refresh(false);
    _handlers.push_back(star->OnStarClicked.Add([this](RateStarUiElement& s) { StarClicked(s); }));
  }
  _isRated = false;
  _currentRate = 0;
  _rateSwitcher.SwitchActivity(false, true);
  if (eng::CanvasGroup* group = _notRatedCanvasGroup.Get()) group->SetAlpha(0.0f);
  _fade = -1.0f;
  RateManager& rate = RateManager::Instance();
  eng::SaveStore::Batch batch(eng::SaveStore::Shared());
  // Counted on opening, not on answering, so a prompt closed without rating also starts the wait
  // before the next one.
  rate.SetShowsCount(rate.ShowsCount() + 1);
  rate.SetLastShowedRateDate(eng::DeviceClock::Now());
}

void RatePopup::StarClicked(RateStarUiElement& star) {
  _isRated = true;
  _rateSwitcher.SwitchActivity(true, true);
  _currentRate = star.Index;
  // Lights the chosen star and those before it: index 2 lights three stars and stands for a mark
  // of 3. Another star may still be picked before rating.
  for (RateStarUiElement* s : _starUiElements) s->Refresh(s->Index <= _currentRate);
}

void RatePopup::RateClicked() {
  if (!_isRated) return;  // no star chosen yet: nothing to send
  RateManager& rate = RateManager::Instance();
  rate.InvokeRateEvent(_currentRate + 1, "");
  // With a minimum of 5, a mark of 4 only sets the rated flag while 5 goes on to the store link.
  // The call is forced because TestShow can bring the popup up for a game already rated.
  if (_currentRate + 1 < _minStarsCountToCompleteRate) rate.SetIsGameRated(true);
  else rate.TryRateApp(true);
  // Cleared before hiding, so a second tap sends no second mark.
  _isRated = false;
  ScreensManager::Instance().HidePopup(this);
}

void RatePopup::CloseButtonClicked() {
  // Stops repeated taps during the hide from reporting 0 more than once. The rated flag is left
  // alone, so the prompt can return later.
  if (!IsActive() || IsHiding()) return;
  PopupBase::CloseButtonClicked();
  RateManager::Instance().InvokeRateEvent(0, "");
}

void RatePopup::OnFrame() {
  if (_fade < 0.0f) return;
  _fade += GetNode().GetScene().GetClock().realDeltaTime;
  // Alpha grows linearly: 0.25 seconds of 0.5 gives 0.5. A time of zero shows the reminder in full
  // on the next frame.
  const float t = _timeToShowNotRated > 0.0f ? std::min(1.0f, _fade / _timeToShowNotRated) : 1.0f;
  if (eng::CanvasGroup* group = _notRatedCanvasGroup.Get()) group->SetAlpha(t);
  if (t >= 1.0f) _fade = -1.0f;
}

void RatePopup::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) _handlers.clear();
  _fade = -1.0f;
  PopupBase::Hide(data);
}

ENG_COMPONENT(RateStarUiElement);
ENG_COMPONENT(RatePopup);

}  // namespace game
