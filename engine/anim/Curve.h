#pragma once
// Curve: a keyframed float curve (time, value, in and out tangents; cubic Hermite between
// keys). Used as a tween's easing (time and value 0..1), as a value over time, and as the
// channels of animation clips. Outside its keys it holds the first or last value. An
// infinite out tangent makes a step (the value jumps at the next key), as the active flag of
// clips wants. Owns only its keys; knows nothing of nodes or tweens.
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Fields;

struct Keyframe {
  float time = 0.0f;        // seconds, or 0..1 for an easing curve
  float value = 0.0f;
  float inTangent = 0.0f;   // slope (value per unit time) arriving at this key
  float outTangent = 0.0f;  // slope leaving it; infinity holds the value until the next key
  void Describe(Fields& f);
};

class Curve {
 public:
  static constexpr float Step = std::numeric_limits<float>::infinity();

  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);

  // Straight line between two points, tangents set so the Hermite form is exactly linear.
  static Curve Linear(float time0, float value0, float time1, float value1);
  // Flat tangents at both ends: slow in and out.
  static Curve EaseInOut(float time0, float value0, float time1, float value1);
  static Curve Constant(float value);

  // Keys sorted by time (kept sorted by AddKey).
  const std::vector<Keyframe>& Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }
  size_t KeyCount() const { return _keys.size(); }
  void AddKey(const Keyframe& key);
  void Clear() { _keys.clear(); }
  // Sets every key's tangents to the slopes of its neighbouring segments (straight lines).
  void MakeLinear();

  float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
  float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }
  float Duration() const { return EndTime() - StartTime(); }

  // 0 for an empty curve.
  float Evaluate(float time) const;
  // The value of the last key at or before the time (tangents ignored).
  float EvaluateStep(float time) const;
  // As an easing: fraction 0..1 of a tween's time mapped onto the curve's time span.
  float EvaluateNormalized(float fraction) const;

  // JSON text: {"keys": [[t, v], [t, v, in, out], {"time":..,"value":..,"inTangent":..,
  // "outTangent":..}], "interpolation": "linear" | "smooth" | "step"}. Keys without
  // tangents take them from the interpolation (linear by default); a bare array of keys is
  // accepted too. Errors are logged with `source` and the field path; nullopt on error.
  static std::optional<Curve> Parse(std::string_view jsonText, std::string_view source);

  // As a content field: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]}.
  void Describe(Fields& f);

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace eng
