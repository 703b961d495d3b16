#include "engine/platform/Random.h"

#include <chrono>
#include <cmath>

namespace eng {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random& Random::Shared() {
  static Random shared(static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return shared;
}

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  // splitmix64 never yields four zero words in a row, so the state is never all zero.
  for (uint64_t& word : _state) word = SplitMix64(x);
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(_state[1] * 5, 7) * 9;
  const uint64_t t = _state[1] << 17;
  _state[2] ^= _state[0];
  _state[3] ^= _state[1];
  _state[1] ^= _state[2];
  _state[0] ^= _state[3];
  _state[2] ^= t;
  _state[3] = Rotl(_state[3], 45);
  return result;
}

uint32_t Random::Below(uint32_t span) {
  // Lemire's multiply-and-reject: unbiased, and rarely draws twice.
  uint64_t product = static_cast<uint64_t>(NextU32()) * span;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < span) {
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (low < threshold) {
      product = static_cast<uint64_t>(NextU32()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The span fits 32 bits: at most 2^32 - 1.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

float Random::Value() {
  // 2^24 + 1 evenly spaced values from 0 to 1, both ends reachable, each exact in a float.
  return static_cast<float>(Below((1u << 24) + 1u)) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
  const float t = Value();
  float result = min + (max - min) * t;
  // Rounding may step one ulp past an end; keep the promise of the closed interval.
  const float low = min < max ? min : max;
  const float high = min < max ? max : min;
  if (result < low) result = low;
  if (result > high) result = high;
  return t == 1.0f ? max : result;
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  for (;;) {
    const glm::vec3 p = InsideUnitSphere();
    const float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
    if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
  }
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

glm::vec2 Random::OnUnitCircle() {
  for (;;) {
    const glm::vec2 p = InsideUnitCircle();
    const float lengthSquared = p.x * p.x + p.y * p.y;
    if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
  }
}

}  // namespace eng
