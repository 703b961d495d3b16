/*
 * Drives a settings menu that unfolds and a panel whose buttons select one another off. Both build
 * on SwitchableUiImage: they hand it a click action and a query, and it redraws itself from the
 * query after a click. The settings part keeps an open flag, animates scales and background fill
 * towards it, and cancels whatever was running before each change. In the panel, a clicked button
 * marks itself and raises OnSelected, and the panel then clears the others. Entering the Menu game
 * state clears them all.
 */
#include "game/ui/UiWidgetsMenus.h"

#include <cmath>

#include "engine/anim/TweenSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/core/ChangeGameStateButton.h"
#include "game/core/GameStateManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UiWidgets.h"

namespace game {

// --- unfolding settings ----------------------------------------------------------------------

void AnimatedSettingsComponent::Describe(eng::Fields& f) {
  f("_buttonsRoot", _buttonsRoot);
  f("_settingsButtons", _settingsButtons);
  f("_trackButton", _trackButton);
  f("_sfxButton", _sfxButton);
  f("_hapticButton", _hapticButton);
  f("_animatedShowButtons", _animatedShowButtons);
  f("_background", _background);
  f("_scalingDuration", _scalingDuration);
  f("_delayBetweenShowButtons", _delayBetweenShowButtons);
  f("_openCurve", _openCurve);
}

// _isCreated is raised after the call, since SetIsOpen takes it as the sign that it may animate.
void AnimatedSettingsComponent::Create() {
  SetIsOpen(false);  // folded at once: not created yet, so no animation
  _isCreated = true;
}

// Gives each toggle its action and its query, which has to happen before the toggles are shown or
// they are first drawn as off. The sound and haptic toggles read their managers; the settings
// buttons read this component's own open flag.
void AnimatedSettingsComponent::Initialize(const ScreenShowData&) {
  if (SwitchableUiImage* track = _trackButton.Get())
    track->Initialize([] { SoundManager::Instance().SwitchTracksAvailability(); },
                      [] { return SoundManager::Instance().IsAudioEnabled(); });
  if (SwitchableUiImage* sfx = _sfxButton.Get())
    sfx->Initialize([] { SoundManager::Instance().SwitchSfxAvailability(); },
                    [] { return SoundManager::Instance().IsSfxEnabled(); });
  if (SwitchableUiImage* haptic = _hapticButton.Get())
    haptic->Initialize([] { HapticManager::Instance().SwitchHapticAvailability(); },
                       [] { return HapticManager::Instance().IsHapticEnabled(); });
  // The toggles keep these callbacks and may outlive this component, so they hold a Ref and check
  // it instead of a plain pointer.
  eng::Ref<AnimatedSettingsComponent> self(this);
  for (const auto& button : _settingsButtons)
    if (SwitchableUiImage* b = button.Get())
      b->Initialize(
          [self] {
            if (AnimatedSettingsComponent* me = self.Get()) me->SetIsOpen(!me->IsOpen());
          },
          [self] { return self && self->IsOpen(); });
}

void AnimatedSettingsComponent::StopAnimation() {
  for (eng::Tween& tween : _tweens)
    if (tween) tween.Kill();
  _tweens.clear();
}

// The pending hide of the root is a separate timer from the tweens, so both are cancelled.
void AnimatedSettingsComponent::OnDestroyed() {
  _openRoutine.Cancel();
  StopAnimation();
}

// The flag changes even while inactive, so IsOpen answers correctly, but the visuals are left
// alone in that case. Otherwise the running animation is dropped and a new one starts towards
// fully open (1) or folded (0).
void AnimatedSettingsComponent::SetIsOpen(bool isOpen) {
  _isOpen = isOpen;
  if (!IsActiveAndEnabled()) return;
  const float target = isOpen ? 1.0f : 0.0f;
  // Opening again before the fold has finished keeps the buttons' root up.
  _openRoutine.Cancel();
  StopAnimation();
  const float duration = _isCreated ? _scalingDuration : 0.0f;
  // Buttons are staggered on opening and fold together. With a delay of 0.05, three buttons start
  // at 0, 0.05 and 0.10 seconds.
  const float wait = isOpen && _isCreated && std::abs(_delayBetweenShowButtons) > 1e-5f ? _delayBetweenShowButtons : 0.0f;
  eng::TweenSystem& tweens = eng::TweenSystem::Of(GetScene());
  // The root is turned on for folding too, since the buttons must stay visible while they shrink.
  if (eng::Node* root = _buttonsRoot.Get()) root->SetActive(true);
  if (eng::Image* background = _background.Get()) {
    if (duration <= 0.0f) {
      background->SetFillAmount(target);
    } else {
      eng::Ref<eng::Image> ref(background);
      // The fill starts from what the image shows now, so reversing a half-finished fold does not
      // make it jump.
      _tweens.push_back(tweens
                            .Float(
                                ref, [ref] { return ref ? ref->FillAmount() : 0.0f; }, target, duration,
                                [ref](float v) {
                                  if (eng::Image* image = ref.Get()) image->SetFillAmount(v);
                                })
                            .SetEase(_openCurve));
    }
  }
  if (!isOpen) {
    eng::Ref<eng::Node> root = _buttonsRoot;
    auto hideRoot = [root] {
      if (eng::Node* r = root.Get()) r->SetActive(false);
    };
    // Folding has no stagger, so the tweens all last `duration` and the root can go off after that
    // time. Turning it off sooner would cut the animation short.
    if (duration <= 0.0f) hideRoot();
    else _openRoutine = DelayManager::Instance().ExecuteInTime(duration, hideRoot);
  }
  float delay = 0.0f;
  for (const auto& button : _animatedShowButtons) {
    SwitchableUiImage* b = button.Get();
    // A missing button is skipped before the delay grows, so it leaves no gap in the stagger.
    if (!b) continue;
    if (duration <= 0.0f) {
      b->GetNode().SetLocalScale(glm::vec3(target));
    } else {
      _tweens.push_back(tweens.Scale(b->GetNode(), glm::vec3(target), duration).SetEase(_openCurve).SetDelay(delay));
      delay += wait;
    }
  }
}

// --- menu panels -----------------------------------------------------------------------------

void MenuPanelButton::Describe(eng::Fields& f) {
  f("_selectSwitchableUiImage", _selectSwitchableUiImage);
  f("_changeGameStateButton", _changeGameStateButton);
}

void MenuPanelButton::Create() {
  eng::Ref<MenuPanelButton> self(this);
  if (SwitchableUiImage* toggle = _selectSwitchableUiImage.Get())
    toggle->Initialize(
        [self] {
          if (MenuPanelButton* me = self.Get()) me->Select();
        },
        [self] { return self && self->IsSelected(); });
}

// Selecting never toggles off: clicking a selected button keeps it selected and raises OnSelected
// again. The button marks itself first, so listeners already see it as selected.
void MenuPanelButton::Select() {
  _isSelected = true;
  if (SwitchableUiImage* toggle = _selectSwitchableUiImage.Get()) toggle->Refresh(true);
  OnSelected.Raise(this);
}

// Unlike Select it raises no event, so the panel can clear the other buttons from inside its
// OnSelected handler without starting another round.
void MenuPanelButton::SetSelected(bool isSelected) {
  _isSelected = isSelected;
  if (SwitchableUiImage* toggle = _selectSwitchableUiImage.Get()) toggle->Refresh(isSelected);
}

// The selection is taken afresh from the game state: the button is selected when its state button
// leads to the current state, and unselected when it has no state button.
void MenuPanelButton::Show() {
  ChangeGameStateButton* state = _changeGameStateButton.Get();
  SetSelected(state && state->SwitchState() == GameStateManager::Instance().GetGameState());
}

void MenuPanelPopupBase::Describe(eng::Fields& f) {
  PopupBase::Describe(f);
  f("_menuPanelButtons", _menuPanelButtons);
}

// The active flag is read before the base call, which may change it. A popup shown while already
// active keeps its subscriptions; adding them again would handle each selection twice.
void MenuPanelPopupBase::Show() {
  bool wasActive = IsActive();
  PopupBase::Show();
  if (wasActive) return;
  _subscriptions.clear();
  for (const auto& button : _menuPanelButtons)
    if (MenuPanelButton* b = button.Get())
      _subscriptions.push_back(b->OnSelected.Add([this](MenuPanelButton* selected) { Selected(selected); }));
  _subscriptions.push_back(GameStateManager::Instance().OnGameStateChanged.Add([this](GameState state) {
    if (state == GameState::Menu) DeselectAll();
  }));
}

// The handlers capture a plain `this`, and clearing the list is what disconnects them. It is
// skipped when the popup is not active.
void MenuPanelPopupBase::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) _subscriptions.clear();
  PopupBase::Hide(data);
}

// The selected button is passed over because it has already marked and redrawn itself.
void MenuPanelPopupBase::Selected(MenuPanelButton* selected) {
  for (const auto& button : _menuPanelButtons)
    if (MenuPanelButton* b = button.Get(); b && b != selected) b->SetSelected(false);
}

void MenuPanelPopupBase::DeselectAll() {
  for (const auto& button : _menuPanelButtons)
    if (MenuPanelButton* b = button.Get()) b->SetSelected(false);
}

ENG_COMPONENT(AnimatedSettingsComponent);
ENG_COMPONENT(MenuPanelButton);
ENG_COMPONENT(MenuPanelPopupBase);

}  // namespace game
