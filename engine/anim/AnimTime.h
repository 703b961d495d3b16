#pragma once
// Which clock an animator or a tween follows.
namespace eng {

enum class AnimTime {
  Game,  // the game step: scaled by the time scale, stops at time scale 0
  Real,  // the real step: unaffected by the time scale (interface animations in pauses)
};

}  // namespace eng
