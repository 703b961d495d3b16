#pragma once
// Small value types the interface toolkit shares: rectangles in canvas units, colours, the
// nine text anchors, and the vertex the draw list is made of. No GL, no SDL.
//
// Canvas space: units of the root canvas (reference pixels), origin at the bottom-left
// corner of the screen, y up. Screen space: drawable pixels, origin bottom-left, y up (what
// eng::Input reports and the cameras use).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/content/Color.h"

namespace eng {

// Channel by channel (tints, group alpha).
inline Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  // Edges count as inside, so a point on the border between two abutting buttons hits one.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  static UiRect FromPositionSize(glm::vec2 position, glm::vec2 size) {
    return {position, position + size};
  }
};

// Where a text or a layout group's content sits inside its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// 0 left, 0.5 centre, 1 right.
inline float HorizontalFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (measured downwards from the top edge).
inline float VerticalFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Packs a colour into 8-bit RGBA (red in the lowest byte), clamped.
inline uint32_t PackColor(const Color& c) {
  auto b = [](float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<uint32_t>(v * 255.0f + 0.5f);
  };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// One vertex of the interface mesh, in screen pixels.
struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  uint32_t color;
};

}  // namespace eng
