/*
 * Maps a tween's time fraction to its progress, one formula per easing kind. Only the out form of
 * bounce and the in form of elastic are written as functions, and their other forms are mirrored
 * or halved from these. A name table in enumerator order converts between kinds and content names.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float BackOvershoot = 1.70158f;       // about 10% overshoot
constexpr float ElasticPeriod = 0.3f;           // fraction of the tween per wobble

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InElastic(float t) {
  // The ends are returned exactly, because the formula gives about -0.0005 at t = 0.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  constexpr float s = ElasticPeriod / 4.0f;
  float u = t - 1.0f;
  return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * Pi) / ElasticPeriod);
}

// The position in this table is the enumerator's value, so a new kind must be inserted at the same
// place in both.
constexpr std::array<std::string_view, 16> Names = {
    "Linear",    "InQuad",     "OutQuad",      "InOutQuad", "InCubic",    "OutCubic",
    "InOutCubic", "InBack",    "OutBack",      "InOutBack", "InElastic",  "OutElastic",
    "InOutElastic", "InBounce", "OutBounce",   "InOutBounce"};

}  // namespace

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = 1.0f - t; return 1.0f - u * u * u; }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::InBack: return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot) + 1.0f;
    }
    case Ease::InOutBack: {
      constexpr float s = BackOvershoot * 1.525f;
      if (t < 0.5f) { float u = 2.0f * t; return 0.5f * u * u * ((s + 1.0f) * u - s); }
      float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InElastic: return InElastic(t);
    // An out form is its in form turned about the centre: 1 - f(1 - t).
    case Ease::OutElastic: return 1.0f - InElastic(1.0f - t);
    case Ease::InOutElastic:
      // Each half runs the in form at double speed and half height. At t = 0.25 this is half of
      // InElastic(0.5), and at t = 0.75 it is 1 minus that same amount.
      return t < 0.5f ? 0.5f * InElastic(2.0f * t) : 1.0f - 0.5f * InElastic(2.0f - 2.0f * t);
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
  }
  // Reached only by a value outside the enumerators, which then behaves as linear.
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (size_t i = 0; i < Names.size(); ++i)
    if (Names[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < Names.size() ? Names[i] : std::string_view("Linear");
}

}  // namespace eng
