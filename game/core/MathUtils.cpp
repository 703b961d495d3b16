/*
 * Rounds floats to int32 by mode and builds the integer range conversions on that, so they share
 * its saturation and NaN handling.
 */
#include "game/core/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/RandomUtils.h"

namespace game {

int32_t MathUtils::RoundToInt(float value, ValueRoundType roundType) {
  if (std::isnan(value)) return 0;
  double rounded;
  switch (roundType) {
    case ValueRoundType::RoundDown: rounded = std::floor(static_cast<double>(value)); break;
    case ValueRoundType::RoundUp: rounded = std::ceil(static_cast<double>(value)); break;
    default: {
      // Halves to even, whatever rounding mode the process is in.
      double v = static_cast<double>(value);
      double down = std::floor(v);
      double frac = v - down;
      // An exact half goes to the even neighbour: 2.5 has down 2 and stays 2, 3.5 has down 3 and
      // becomes 4, and -2.5 has down -3 and becomes -2.
      if (frac > 0.5 || (frac == 0.5 && std::fmod(down, 2.0) != 0.0))
        rounded = down + 1.0;
      else
        rounded = down;
      break;
    }
  }
  // Clamped as double because float cannot hold 2147483647 exactly, and casting an out-of-range
  // value is undefined.
  constexpr double Lo = std::numeric_limits<int32_t>::min();
  constexpr double Hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(rounded, Lo, Hi));
}

float MinMaxFloat::RandomValue() const { return RandomUtils::Range(Min, Max); }

// If Min is above Max, the outer max makes the result Min.
float MinMaxFloat::Clamp(float value) const { return std::max(Min, std::min(value, Max)); }

float MinMaxFloat::RatioByValue(float value) const {
  float span = Max - Min;
  return span == 0.0f ? 0.0f : (value - Min) / span;
}

int32_t MinMaxInt::RandomValue() const { return RandomUtils::Range(Min, Max); }

int32_t MinMaxInt::Clamp(int32_t value) const { return std::max(Min, std::min(value, Max)); }

int32_t MinMaxInt::ValueByRatio(float ratio, ValueRoundType roundType) const {
  // For 10..20, ratio 0.25 gives 12.5: 12 with Round, 13 with RoundUp.
  return MathUtils::RoundToInt(static_cast<float>(Min) + static_cast<float>(Max - Min) * ratio, roundType);
}

int32_t MinMaxInt::RatioByValue(int32_t value, ValueRoundType roundType) const {
  if (Max == Min) return 0;
  return MathUtils::RoundToInt(static_cast<float>(value - Min) / static_cast<float>(Max - Min), roundType);
}

}  // namespace game
