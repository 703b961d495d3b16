#pragma once
// The game's uniform random numbers, drawn from the engine's shared generator
// (eng::Random::Shared, seeded by the app's --seed), so a run with a given seed repeats.
// Integer ranges exclude the upper bound, float ranges include it.
#include <cstdint>

namespace game {

class RandomUtils {
 public:
  static void Seed(uint32_t seed);
  // Uniform in [min, max); min when the range is empty.
  static int Range(int min, int max);
  // Uniform in [min, max]; min when max < min.
  static float Range(float min, float max);
  // True with probability one half.
  static bool RandomBool() { return Range(0, 2) == 1; }
};

}  // namespace game
