#pragma once
// Rounding by mode, and value ranges with random picks and ratio conversions.
#include <cstdint>

#include "engine/content/Fields.h"

namespace game {

enum class ValueRoundType : int32_t { Round = 0, RoundUp = 1, RoundDown = 2 };

class MathUtils {
 public:
  // RoundDown: floor; RoundUp: ceiling; otherwise to nearest with halves to even.
  // Saturates at the int32 limits; NaN gives 0.
  static int32_t RoundToInt(float value, ValueRoundType roundType = ValueRoundType::Round);
};

struct MinMaxFloat {
  float Min = 0.0f;
  float Max = 1.0f;

  // Uniform in [Min, Max].
  float RandomValue() const;
  float Clamp(float value) const;
  float ValueByRatio(float ratio) const { return Min + (Max - Min) * ratio; }
  // (value - Min) / (Max - Min); 0 for an empty range.
  float RatioByValue(float value) const;

  void Describe(eng::Fields& f) {
    f("Min", Min);
    f("Max", Max);
  }
};

struct MinMaxInt {
  int32_t Min = 0;
  int32_t Max = 1;

  // Uniform in [Min, Max).
  int32_t RandomValue() const;
  int32_t Clamp(int32_t value) const;
  int32_t ValueByRatio(float ratio, ValueRoundType roundType = ValueRoundType::Round) const;
  // The ratio rounded with roundType; 0 for an empty range.
  int32_t RatioByValue(int32_t value, ValueRoundType roundType = ValueRoundType::Round) const;

  void Describe(eng::Fields& f) {
    f("Min", Min);
    f("Max", Max);
  }
};

}  // namespace game
