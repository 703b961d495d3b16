#pragma once
// An RGBA colour in linear 0..1 floats, as content describes it: "#RRGGBB", "#RRGGBBAA" or
// [r, g, b, a] (alpha optional). Plain value type; the renderer converts it as it needs.
#include <glm/vec4.hpp>

namespace eng {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace eng
