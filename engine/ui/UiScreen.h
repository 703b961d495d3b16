#pragma once
// The screen the interface is laid out on: its size in pixels and the safe-area rectangle
// (the part not covered by notches and rounded corners). The UI system keeps the size in
// step with the renderer's viewport; tests set both. SDL 2.26 reports no safe area, so
// without an override the safe area is the whole screen.
#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/UiTypes.h"

namespace eng {

class UiScreen {
 public:
  // Pixels; 1080 x 1920 until the renderer or a test says otherwise.
  static glm::vec2 Size();
  static void SetSize(glm::vec2 pixels);

  // Safe area in pixels with the origin at the bottom-left corner, y up, so that dividing
  // its corners by Size() gives anchors directly. Clamped to the screen.
  static UiRect SafeArea();
  // Replaces what the device reports (tests, or a platform layer that knows better);
  // std::nullopt goes back to the device's value.
  static void SetSafeAreaOverride(std::optional<UiRect> pixels);
};

}  // namespace eng
