/*
 * Checks that a world with one node steps and leaves it active.
 */
#include <gtest/gtest.h>

#include "engine/scene/TestWorld.h"

TEST(Smoke, CreatesAndSteps) {
  eng::TestWorld world;
  auto* n = world.CreateNode("a");
  world.Step(3);
  EXPECT_TRUE(n->ActiveInHierarchy());
}
