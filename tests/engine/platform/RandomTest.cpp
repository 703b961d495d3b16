/*
 * Pins the generator's sequence for given seeds and the limits of its ranges and shapes. The seeds
 * are fixed, so the loops over thousands of draws give the same result on each run although they
 * look statistical. Range follows different rules by type: integers exclude the upper bound,
 * floats may reach it.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace eng {
namespace {

TEST(Random, SameSeedSameNumbersOnEveryMachine) {
  Random a(42);
  Random b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU64(), b.NextU64());
  // Pinned outputs: a change here changes every seeded run and replay.
  Random pinned(1);
  const std::vector<int> rolls = {pinned.Range(0, 100), pinned.Range(0, 100), pinned.Range(0, 100),
                                  pinned.Range(0, 100), pinned.Range(0, 100)};
  EXPECT_EQ(rolls, (std::vector<int>{70, 52, 57, 39, 69}));
  Random other(2);
  Random again(1);
  EXPECT_NE(other.NextU64(), again.NextU64());
}

TEST(Random, ReseedingRestartsTheSequence) {
  Random r(7);
  const uint64_t first = r.NextU64();
  // Moves the state on, so that matching the first number again proves the reseed.
  r.NextU64();
  r.Seed(7);
  EXPECT_EQ(r.NextU64(), first);
  Random::SeedShared(7);
  EXPECT_EQ(Random::Shared().NextU64(), first);
}

TEST(Random, IntegerRangeExcludesItsUpperBoundAndReachesEveryValue) {
  Random r(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  // The values -3 to 3 are seven; 2000 draws give each about 285 chances.
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(r.Range(5, 5), 5);   // an empty range answers its start
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(0, 1), 0);
  for (int i = 0; i < 100; ++i) {
    // This span is 2^32 - 1, more than an int can hold, so the width cannot be computed as an int.
    const int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(wide, std::numeric_limits<int>::max());
  }
}

TEST(Random, FloatRangeAndValueIncludeBothEnds) {
  Random r(4);
  // Both start beyond the opposite end of the range, so the first draw replaces them.
  float low = 2.0f;
  float high = -2.0f;
  for (int i = 0; i < 5000; ++i) {
    const float v = r.Range(-1.5f, 1.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 1.5f);
    low = std::min(low, v);
    high = std::max(high, v);
    const float u = r.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  // The last 0.1 is a thirtieth of the span of 3, so about 167 of 5000 draws should land there.
  EXPECT_LT(low, -1.4f);
  EXPECT_GT(high, 1.4f);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 100; ++i) {
    // Swapped float bounds still give a value between them, while swapped integer bounds answer
    // the first one.
    const float reversed = r.Range(3.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 3.0f);
  }
}

TEST(Random, PointsInsideAndOnTheUnitShapes) {
  Random r(5);
  float largest = 0.0f;
  for (int i = 0; i < 1000; ++i) {
    const glm::vec3 in = r.InsideUnitSphere();
    const float inLength = std::sqrt(in.x * in.x + in.y * in.y + in.z * in.z);
    ASSERT_LE(inLength, 1.0f);
    largest = std::max(largest, inLength);
    const glm::vec3 on = r.OnUnitSphere();
    ASSERT_NEAR(std::sqrt(on.x * on.x + on.y * on.y + on.z * on.z), 1.0f, 1e-5f);
    const glm::vec2 disc = r.InsideUnitCircle();
    // The squared length is enough here, since the limit is 1.
    ASSERT_LE(disc.x * disc.x + disc.y * disc.y, 1.0f);
    const glm::vec2 circle = r.OnUnitCircle();
    ASSERT_NEAR(std::sqrt(circle.x * circle.x + circle.y * circle.y), 1.0f, 1e-5f);
  }
  // A ball of radius 0.9 has 0.729 of the volume, so about 27% of evenly spread points lie beyond
  // it.
  EXPECT_GT(largest, 0.9f);  // the whole ball, not a shrunken one
}

}  // namespace
}  // namespace eng
