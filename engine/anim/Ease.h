#pragma once
// Easing kinds for tweens: a function from the fraction of a tween's time (0..1) to the
// fraction of the way from its start value to its end value. Every kind maps 0 to 0 and 1 to
// 1; back and elastic overshoot in between. Pure functions, no state; used by TweenSystem and
// by anything that wants a named curve shape.
#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The ease a tween gets when none is asked for.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// t is clamped to 0..1.
float ApplyEase(Ease ease, float t);

// Content names are the enumerator names ("OutBack"); nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace eng
