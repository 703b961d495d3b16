// The geometry of a cone of vision: the fan of rays a cone casts for its angle and precision,
// and which points are inside a cone.
#include <gtest/gtest.h>

#include <cmath>

#include "game/hazards/VisionCone.h"

namespace game {
namespace {

// Size is half the angle rounded to a whole degree, and Step is the angle divided by the
// precision, kept between MinStep and Size. The rays run from -Size to +Size, so 90 degrees at
// precision 60 gives Size 45, Step 1.5 and 2 * 45 / 1.5 + 1 = 61 rays.
TEST(VisionConeTest, TheFanOfRaysFollowsTheAngleAndThePrecision) {
  struct Case {
    const char* name;
    float fov;
    int precision;
    int size;
    float step;
    int rays;
  };
  const Case cases[] = {
      {"a quarter turn in 60 steps", 90, 60, 45, 1.5f, 61},
      {"a precision finer than a hundredth of a degree", 90, 100000, 45, 0.01f, 9001},
      {"one step", 40, 1, 20, 20.0f, 3},
      {"a step wider than half the cone", 40, 0, 20, 20.0f, 3},
      // Below one degree the rounded half angle is 0; the step must not become 0 with it.
      {"under a degree", 0.9f, 60, 0, 0.01f, 1},
      {"under a degree, coarse", 0.9f, 1, 0, 0.01f, 1},
      {"no angle", 0, 60, 0, 0.01f, 1},
      {"a half angle rounded to even", 91, 91, 46, 1.0f, 93},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VisionConeRays rays = VisionConeRays::For(c.fov, c.precision);
    EXPECT_EQ(rays.Size, c.size);
    EXPECT_GE(rays.Step, VisionConeRays::MinStep);
    // With Size 0 the single ray points straight ahead, so only the MinStep bound above is checked
    // for the step.
    if (c.size > 0) {
      EXPECT_NEAR(rays.Step, c.step, 1e-4f);
    }
    EXPECT_EQ(rays.RayCount, c.rays);
    // One vertex more than there are rays: the fan's origin comes first.
    EXPECT_EQ(rays.VertexCount(), c.rays + 1);
    EXPECT_FLOAT_EQ(rays.Angle(0), -static_cast<float>(c.size));
  }
}

TEST(VisionConeTest, RaysFanOutFromRightToLeftAroundStraightAhead) {
  EXPECT_NEAR(VisionRayDirection(0).z, 1.0f, 1e-6f);
  EXPECT_NEAR(VisionRayDirection(0).x, 0.0f, 1e-6f);
  EXPECT_GT(VisionRayDirection(-30).x, 0.4f);  // negative angles to the right (+x)
  EXPECT_LT(VisionRayDirection(30).x, -0.4f);
  VisionConeRays rays = VisionConeRays::For(90, 60);
  // The last ray mirrors the first: -45 + 60 * 1.5 = 45.
  EXPECT_NEAR(rays.Angle(rays.RayCount - 1), 45.0f, 1e-4f);
}

// The angle is measured from the forward direction against half the field of view: {2, 0, 3} lies
// about 34 degrees off and is inside 45, {3, 0, 2} about 56 and is not.
TEST(VisionConeTest, OnlyPointsStrictlyInsideTheAngleAndTheDistanceAreInTheCone) {
  struct Case {
    const char* name;
    glm::vec3 point;
    float fov;
    bool inside;
  };
  const glm::vec3 ahead{0, 0, 1};
  const Case cases[] = {
      {"straight ahead", {0, 0, 3}, 90, true},
      {"off to the side within the angle", {2, 0, 3}, 90, true},
      {"off to the side past the angle", {3, 0, 2}, 90, false},
      {"behind and aside in a very wide cone", {2, 0, -2}, 300, true},
      {"behind a narrow cone", {0, 0, -2}, 90, false},
      {"exactly at the distance", {0, 0, 5}, 90, false},
      {"exactly at half the angle", {3, 0, 0}, 180, false},
      {"above, measured in 3D", {0, 4, 1}, 90, false},
      {"at the apex", {0, 0, 0}, 90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsInVisionCone({0, 0, 0}, ahead, c.point, c.fov, 5.0f), c.inside);
  }
  // The apex is at distance 0, which is inside a range of 5 but not strictly less than a range of
  // 0.
  EXPECT_FALSE(IsInVisionCone({0, 0, 0}, ahead, {0, 0, 0}, 90, 0.0f));
}

}  // namespace
}  // namespace game
