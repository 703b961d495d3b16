/*
 * Sets a box in a level's local space and checks it in world space: the corners first, then a
 * table of points through Contains with and without a margin. The same component is then given a
 * negative size, and a node without the component is looked up last.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/TestWorld.h"
#include "game/levels/LevelBounds.h"

namespace game {
namespace {

// A level placed away from the origin: its bounds move with it.
TEST(LevelBoundsTest, TheBoxFollowsTheLevelAndAMarginGrowsIt) {
  eng::TestWorld world;
  eng::Node* level = world.CreateNode("Level");
  level->SetPosition({100, 0, 50});
  auto* bounds = level->AddComponent<LevelBounds>();
  bounds->Set({0, 1, 10}, {8, 4, 20});
  EXPECT_EQ(LevelBounds::Of(*level), bounds);

  // Centre (0, 1, 10) plus position (100, 0, 50) is (100, 1, 60); half the size, (4, 2, 10), goes
  // to either side.
  eng::Bounds box = bounds->WorldBounds();
  EXPECT_EQ(box.min, glm::vec3(96, -1, 50));
  EXPECT_EQ(box.max, glm::vec3(104, 3, 70));

  struct Case {
    const char* name;
    glm::vec3 point;
    float margin;
    bool inside;
  };
  const Case cases[] = {
      {"the middle", {100, 0, 60}, 0, true},
      {"on the edge", {104, 0, 60}, 0, true},
      {"just past the side", {104.1f, 0, 60}, 0, false},
      {"past the side, within the margin", {104.1f, 0, 60}, 0.5f, true},
      {"behind the start", {100, 0, 49}, 0, false},
      {"fallen below the ground", {100, -5, 60}, 0, false},
      {"where the box would be without the level's offset", {0, 0, 10}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bounds->Contains(c.point, c.margin), c.inside);
  }

  // A negative size is no box at all, not an inside-out one.
  bounds->Set({0, 0, 0}, {-2, 4, 4});
  EXPECT_EQ(bounds->Size().x, 0.0f);
  // A width of 2 with its sign dropped would span x 99 to 101 and let this point in.
  EXPECT_FALSE(bounds->Contains({99, 0, 50}));

  EXPECT_EQ(LevelBounds::Of(*world.CreateNode("Bare")), nullptr);
}

}  // namespace
}  // namespace game
