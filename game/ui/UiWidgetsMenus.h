#pragma once
// Menus made of toggles:
// - AnimatedSettingsComponent: a settings corner that unfolds from a button: the background
//   fills open, the music, sound and haptics toggles scale in one after another, and all
//   fold away again (the buttons' root hidden once they have). It always starts closed and
//   closes when its screen hides.
// - MenuPanelButton + MenuPanelPopupBase: radio-style panel buttons (menu, shop, ...): the
//   one the player picks, or the one whose game state is current, is selected; the popup
//   deselects the others and all of them when the game goes back to the menu.
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/DelayManager.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenTypes.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

namespace game {

class ChangeGameStateButton;
class SwitchableUiImage;

class AnimatedSettingsComponent : public eng::Component, public IScreenComponent {
 public:
  bool IsOpen() const { return _isOpen; }
  // Stores the state and, while active, unfolds or folds the menu toward it.
  void SetIsOpen(bool isOpen);

  void Create() override;
  void Initialize(const ScreenShowData&) override;
  void Show() override { SetIsOpen(_isOpen); }
  void Hide() override { SetIsOpen(false); }
  void OnDestroyed() override;
  void Describe(eng::Fields& f) override;

  eng::Ref<eng::Node> _buttonsRoot;
  std::vector<eng::Ref<SwitchableUiImage>> _settingsButtons;  // open and close the menu
  eng::Ref<SwitchableUiImage> _trackButton, _sfxButton, _hapticButton;
  std::vector<eng::Ref<SwitchableUiImage>> _animatedShowButtons;  // scale in and out, in order
  eng::Ref<eng::Image> _background;                              // its fill amount opens
  float _scalingDuration = 0.2f;                                 // seconds, game time
  float _delayBetweenShowButtons = 0.05f;                        // seconds between buttons opening
  eng::Curve _openCurve = eng::Curve::Linear(0, 0, 1, 1);

 private:
  void StopAnimation();

  bool _isOpen = false;
  bool _isCreated = false;
  DelayHandle _openRoutine;  // the pending hide of the buttons' root
  std::vector<eng::Tween> _tweens;
};

class MenuPanelButton : public eng::Component, public IScreenComponent {
 public:
  eng::Event<MenuPanelButton*> OnSelected;
  bool IsSelected() const { return _isSelected; }
  void SetSelected(bool isSelected);

  void Create() override;
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override {}
  void Describe(eng::Fields& f) override;

  eng::Ref<SwitchableUiImage> _selectSwitchableUiImage;
  eng::Ref<ChangeGameStateButton> _changeGameStateButton;  // the state this panel stands for

 private:
  void Select();

  bool _isSelected = false;
};

class MenuPanelPopupBase : public PopupBase {
 public:
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  void Describe(eng::Fields& f) override;

  std::vector<eng::Ref<MenuPanelButton>> _menuPanelButtons;

 private:
  void Selected(MenuPanelButton* selected);
  void DeselectAll();

  std::vector<eng::Subscription> _subscriptions;
};

}  // namespace game
