// Markers for world objects: on screen they follow the target; off it, or on its border,
// they are pinned inside the border with an arrow towards the target; behind the camera
// they go to the opposite side.
#include <gtest/gtest.h>

#include "game/meta/markers/ScreenMarker.h"

namespace game {
namespace {

TEST(ScreenMarker, PinsOffscreenTargetsInsideTheBorderWithAnArrowTowardsThem) {
  const glm::vec2 size(540, 960);
  struct Row {
    const char* what;
    glm::vec3 projected;
    bool canBeOffscreen;
    glm::vec2 screen;
    bool offscreen;
    float arrow;
  };
  const Row rows[] = {
      {"on screen", {200, 300, 10}, true, {200, 300}, false, 0},
      {"exactly on the border", {60, 300, 10}, true, {60, 300}, true, 0},
      {"off to the right", {900, 300, 10}, true, {480, 300}, true, 0},
      {"off the top", {200, 2000, 10}, true, {200, 900}, true, 90},
      {"off below and left", {-100, -100, 10}, true, {60, 60}, true, 225},
      {"behind, projected right: pinned left", {400, 100, -5}, true, {60, 480}, true, 180},
      {"behind, projected left: pinned right", {-50, 100, -5}, true, {480, 480}, true, 0},
      {"never offscreen: follows", {900, 300, 10}, false, {900, 300}, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const MarkerPlacement p = PlaceMarker(row.projected, size, 60.0f, row.canBeOffscreen);
    EXPECT_EQ(p.offscreen, row.offscreen);
    EXPECT_FLOAT_EQ(p.screen.x, row.screen.x);
    EXPECT_FLOAT_EQ(p.screen.y, row.screen.y);
    EXPECT_NEAR(p.arrowDegrees, row.arrow, 1e-3f);
  }
}

}  // namespace
}  // namespace game
