/*
 * Connects the menu, the settings popup and the tutorial to the managers behind them. Menu and
 * tutorial buttons are subscribed on Show and released on Hide, while the settings toggles are set
 * up once in Create. The popup also reaches into the menu, taking its settings button away while
 * open and giving it back on closing. The tutorial chooses its picture in Initialize from the show
 * data and keeps that data, because its close button later calls the callback inside.
 */
#include "game/screens/MenuScreens.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/core/StatisticsManager.h"
#include "game/levels/LevelsManager.h"
#include "game/meta/hub/FeaturesHubScreen.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/ScreensManager.h"
#include "game/ui/UiWidgets.h"

namespace game {

void MenuScreen::Describe(eng::Fields& f) {
  ScreenBase::Describe(f);
  f("_startButton", _startButton);
  f("_settingsButton", _settingsButton);
  f("_featuresButton", _featuresButton);
}

// Showing a menu that is already active stops after the base call, so the handlers are not added
// again. Buttons missing from the layout are skipped.
void MenuScreen::Show() {
  bool wasActive = IsActive();
  ScreenBase::Show();
  if (wasActive) return;
  _buttons.clear();
  if (eng::Button* start = _startButton.Get())
    _buttons.push_back(start->OnClick.Add([] { LevelsManager::Instance().StartLevel(); }));
  if (eng::Button* settings = _settingsButton.Get())
    _buttons.push_back(settings->OnClick.Add([] { ScreensManager::Instance().ShowPopup<SettingsScreen>(); }));
  if (eng::Button* features = _featuresButton.Get())
    _buttons.push_back(features->OnClick.Add([] { ScreensManager::Instance().ShowScreen<FeaturesHubScreen>(); }));
}

void MenuScreen::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) _buttons.clear();
  ScreenBase::Hide(data);
}

// Switches the button's whole node, so it disappears instead of staying visible but disabled.
void MenuScreen::SetActiveSettingsButton(bool isActive) {
  if (eng::Button* settings = _settingsButton.Get()) settings->GetNode().SetActive(isActive);
}

void SettingsScreen::Describe(eng::Fields& f) {
  PopupBase::Describe(f);
  f("_switchableSounds", _switchableSounds);
  f("_switchableMusic", _switchableMusic);
  f("_switchableHaptic", _switchableHaptic);
  f("_switchableBlood", _switchableBlood);
}

// Hands each toggle two functions, one that flips the setting and one that reads it back. The
// value stays with its manager and the popup keeps no copy that could go stale.
void SettingsScreen::Create() {
  PopupBase::Create();
  if (SwitchableUiImage* music = _switchableMusic.Get())
    music->Initialize([] { SoundManager::Instance().SwitchTracksAvailability(); },
                      [] { return SoundManager::Instance().IsAudioEnabled(); });
  if (SwitchableUiImage* sounds = _switchableSounds.Get())
    sounds->Initialize([] { SoundManager::Instance().SwitchSfxAvailability(); },
                       [] { return SoundManager::Instance().IsSfxEnabled(); });
  if (SwitchableUiImage* haptic = _switchableHaptic.Get())
    haptic->Initialize([] { HapticManager::Instance().SwitchHapticAvailability(); },
                       [] { return HapticManager::Instance().IsHapticEnabled(); });
  if (SwitchableUiImage* blood = _switchableBlood.Get())
    blood->Initialize(
        [] {
          // There is no switch call here as for the other toggles, so the stored value is read and
          // written back inverted: true becomes false.
          StatisticsManager& stats = StatisticsManager::Instance();
          stats.SetBloodEnabled(!stats.BloodEnabled());
        },
        [] { return StatisticsManager::Instance().BloodEnabled(); });
}

void SettingsScreen::Show() {
  bool wasActive = IsActive();
  PopupBase::Show();
  if (wasActive) return;
  // So the popup cannot be opened twice from the menu.
  if (auto* menu = ScreensManager::Instance().GetScreen<MenuScreen>()) menu->SetActiveSettingsButton(false);
}

void SettingsScreen::Hide(const ScreenBaseHideInfo& data) {
  // Taken before the base call changes the state. A repeated hide during the closing animation
  // counts as not active, so the menu button is restored once, and a creation hide is left out
  // because no opening came before it.
  bool wasActive = IsActive() && !IsHiding();
  PopupBase::Hide(data);
  if (wasActive && !data.IsCreationHide)
    if (auto* menu = ScreensManager::Instance().GetScreen<MenuScreen>()) menu->SetActiveSettingsButton(true);
}

void TutorialInfo::SwitchVisibility(bool isVisible) {
  if (eng::Node* node = CurrentTutorialObject.Get()) node->SetActive(isVisible);
}

void TutorialInfo::Describe(eng::Fields& f) {
  f("Type", Type);
  f("DelayToShowCloseButton", DelayToShowCloseButton);
  f("CurrentTutorialObject", CurrentTutorialObject);
}

void TutorialScreen::Describe(eng::Fields& f) {
  ScreenBase::Describe(f);
  f("_tutorialInfos", _tutorialInfos);
  f("_delayedShowUiElement", _delayedShowUiElement);
  f("_closeButton", _closeButton);
}

// Picks the tutorial by type. Show data of another kind leaves the pictures and the stored info as
// they were.
void TutorialScreen::Initialize(ScreenShowData data) {
  ScreenBase::Initialize(data);
  auto info = std::dynamic_pointer_cast<const TutorialShowInfo>(data);
  if (!info) return;
  _tutorialShowInfo = info;
  // The loop does not stop at a match, since entries after it must still be switched off. With
  // three entries and the second matching, the first and third are hidden.
  for (TutorialInfo& entry : _tutorialInfos) {
    bool match = entry.Type == info->Type;
    entry.SwitchVisibility(match);
    // The wait for the close button comes from the matching entry, 1.5 seconds unless set
    // otherwise; without a match the button is not scheduled here.
    if (match)
      if (DelayedShowUiElement* close = _delayedShowUiElement.Get())
        close->ShowElement(entry.DelayToShowCloseButton, close->DurationToShowButton());
  }
}

// The close handler is added once per showing and reads _tutorialShowInfo at the moment of the
// click, so a later Initialize with new data takes effect without wiring it again.
void TutorialScreen::Show() {
  bool wasActive = IsActive();
  ScreenBase::Show();
  if (wasActive) return;
  if (eng::Button* close = _closeButton.Get())
    _close = close->OnClick.Add([this] {
      // The callback shows the next screen, which replaces this one.
      if (_tutorialShowInfo && _tutorialShowInfo->Callback) _tutorialShowInfo->Callback();
    });
}

void TutorialScreen::Hide(const ScreenBaseHideInfo& data) {
  // Released before the base class hides the screen, so a click during the hide does not run the
  // callback again.
  if (IsActive()) _close.Reset();
  ScreenBase::Hide(data);
}

ENG_COMPONENT(MenuScreen);
ENG_COMPONENT(SettingsScreen);
ENG_COMPONENT(TutorialScreen);

}  // namespace game
