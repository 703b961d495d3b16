#pragma once
// Interface elements shown only in some game states. A GameStateSwitchableController
// gathers the elements among its descendants when its screen creates it; while the screen is
// shown it applies every change of state to them. The owning screen calls Create,
// Initialize, Show and Hide.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/core/GameState.h"
#include "game/ui/ScreenTypes.h"

namespace game {

class GameStateSwitchableUiElement : public eng::Component {
 public:
  // Switches the element's node on exactly when the state is one of _activeStates.
  void ApplyNewState(GameState state);

  void SetActiveStates(std::vector<GameState> states) { _activeStates = std::move(states); }
  void Describe(eng::Fields& f) override { f("_activeStates", _activeStates); }

 private:
  std::vector<GameState> _activeStates;
};

class GameStateSwitchableController : public eng::Component, public IScreenComponent {
 public:
  void Create() override;
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override;

  const std::vector<eng::Ref<GameStateSwitchableUiElement>>& Elements() const { return _switchableUiElements; }


 private:
  void ApplyState(GameState state);

  std::vector<eng::Ref<GameStateSwitchableUiElement>> _switchableUiElements;  // on descendants
  eng::Subscription _subscription;
};

}  // namespace game
