#pragma once
// ChangeGameStateButton: a screen's button that moves the game to another state (the menu's
// shop button, the shop's back button). Its screen calls Show and Hide: while shown, a click
// sets the game state to _switchState. An empty _button takes the button on its own node.
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/GameState.h"
#include "game/ui/ScreenTypes.h"

namespace eng {
class Button;
}

namespace game {

class ChangeGameStateButton : public eng::Component, public IScreenComponent {
 public:
  GameState SwitchState() const { return _switchState; }
  void SetContent(eng::Button* button, GameState switchState);

  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override;

  void Describe(eng::Fields& f) override;
  void OnCreated() override;

 private:
  void OnClick();

  eng::Ref<eng::Button> _button;
  GameState _switchState = GameState::None;
  eng::Subscription _clickSubscription;  // on _button's OnClick while shown
};

}  // namespace game
