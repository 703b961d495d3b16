/*
 * Holds the screen size and an optional safe-area override as process-wide state. The override is
 * stored as given and clamped on reading, so it stays within the screen when the size changes
 * later.
 */
#include "engine/ui/UiScreen.h"

#include "engine/platform/Log.h"

namespace eng {

namespace {
glm::vec2 gSize{1080.0f, 1920.0f};
std::optional<UiRect> gSafeOverride;
}  // namespace

glm::vec2 UiScreen::Size() { return gSize; }

void UiScreen::SetSize(glm::vec2 pixels) {
  // Negated so that NaN is refused too; the previous size stays in force.
  if (!(pixels.x >= 1.0f && pixels.y >= 1.0f)) {
    Log::Warning("UiScreen::SetSize: ignored a screen size below one pixel");
    return;
  }
  gSize = pixels;
}

UiRect UiScreen::SafeArea() {
  UiRect full{{0.0f, 0.0f}, gSize};
  if (!gSafeOverride) return full;
  UiRect r = *gSafeOverride;
  // min is clamped first, then max against that result, so the rectangle cannot turn inside out.
  // On a 1080-wide screen, x from 1200 to 1300 becomes the empty range 1080 to 1080.
  r.min = glm::clamp(r.min, full.min, full.max);
  r.max = glm::clamp(r.max, r.min, full.max);
  return r;
}

void UiScreen::SetSafeAreaOverride(std::optional<UiRect> pixels) { gSafeOverride = pixels; }

}  // namespace eng
