#pragma once
// The event bus keys the game's code subscribes to, as literal values.
#include <string_view>

namespace game {

struct EventKeys {
  static constexpr std::string_view GameDraggingStart = "GameDraggingStart";
  static constexpr std::string_view GameDraggingEnd = "GameDraggingEnd";
  static constexpr std::string_view GameInfoHided = "Game/Animations/GameInfoHided";
  static constexpr std::string_view GameCardShakeEnded = "Game/Animations/CardShakeEnded";
  static constexpr std::string_view GameAnimationsButtonUpEvent = "Game/Animations/ButtonUpEvent";
};

struct AnimationEventKeys {
  static constexpr std::string_view TransitionAnimationShowed = "TransitionAnimationShowed";
};

}  // namespace game
