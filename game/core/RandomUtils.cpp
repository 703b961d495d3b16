#include "game/core/RandomUtils.h"

#include "engine/platform/Random.h"

namespace game {

// The engine's shared generator: the app seeds it from --seed, so one seed repeats a run.
void RandomUtils::Seed(uint32_t seed) { eng::Random::SeedShared(seed); }

int RandomUtils::Range(int min, int max) { return eng::Random::Shared().Range(min, max); }

float RandomUtils::Range(float min, float max) {
  if (!(max > min)) return min;
  return eng::Random::Shared().Range(min, max);
}

}  // namespace game
