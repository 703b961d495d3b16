#include "game/core/RandomUtils.h"

namespace game {

std::mt19937& RandomUtils::Engine() {
  static std::mt19937 engine(12345u);
  return engine;
}

void RandomUtils::Seed(uint32_t seed) { Engine().seed(seed); }

int RandomUtils::Range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float RandomUtils::Range(float min, float max) {
  if (!(max > min)) return min;
  // Closed interval: draw over [0, 1] in 2^24 + 1 equal steps, which floats hold exactly.
  constexpr uint32_t Steps = 1u << 24;
  uint32_t k = std::uniform_int_distribution<uint32_t>(0, Steps)(Engine());
  float t = static_cast<float>(k) / static_cast<float>(Steps);
  return min + (max - min) * t;
}

}  // namespace game
