#pragma once
// Random: the game's pseudo-random numbers. One process-wide generator (Shared(), seeded by
// the app's --seed) plus instances for whoever needs a stream of their own (a wheel seeded
// from the clock). The generator is xoshiro256** seeded through splitmix64, and every
// mapping to ranges is our own arithmetic, so a seed gives the same numbers on every machine
// and library version. Not thread-safe: one generator per thread.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }

  // The process-wide generator; seeded from the clock at start unless SeedShared is called.
  static Random& Shared();
  static void SeedShared(uint64_t seed) { Shared().Seed(seed); }

  void Seed(uint64_t seed);

  uint64_t NextU64();
  uint32_t NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }

  // Whole number in [min, max): max itself never comes up. Answers min when max <= min.
  int Range(int min, int max);
  // Number in [min, max], both ends included. With max < min, in [max, min].
  float Range(float min, float max);
  // Number in [0, 1], both ends included.
  float Value();
  // True with probability one half.
  bool Bool() { return (NextU64() >> 63) != 0; }

  // A point in the ball of radius 1 (uniform over its volume).
  glm::vec3 InsideUnitSphere();
  // A point on the sphere of radius 1 (uniform direction).
  glm::vec3 OnUnitSphere();
  // A point in the disc of radius 1 (uniform over its area).
  glm::vec2 InsideUnitCircle();
  // A point on the circle of radius 1 (uniform direction in the plane).
  glm::vec2 OnUnitCircle();

 private:
  // Uniform whole number in [0, span), span > 0.
  uint32_t Below(uint32_t span);

  uint64_t _state[4];
};

}  // namespace eng
