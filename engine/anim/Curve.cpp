/*
 * Evaluates keyframe curves and reads them from JSON. Keys stay sorted by time, which the binary
 * searches in Evaluate and EvaluateStep rely on. Parse turns text into JSON, and ReadCurve reads
 * each key through ReadKey, fills in tangents the content left out, and only then builds the
 * curve. The animjson readers log a bad value with its content path and return false, so callers
 * just pass the failure up.
 */
#include "engine/anim/Curve.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/anim/AnimJsonInternal.h"
#include "engine/content/Fields.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

namespace eng {

// The sort is stable so that keys sharing a time keep their given order; two such keys make a
// jump, and swapping them would reverse it.
Curve::Curve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void Keyframe::Describe(Fields& f) {
  f("time", time);
  f("value", value);
  f("inTangent", inTangent);
  f("outTangent", outTangent);
}

void Curve::Describe(Fields& f) {
  f("keys", _keys);
  if (f.IsLoading())
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
  Curve c({{time0, value0}, {time1, value1}});
  c.MakeLinear();
  return c;
}

// Zero tangents flatten both ends: from 0 to 1, a quarter of the way gives 0.15625 and halfway
// gives 0.5.
Curve Curve::EaseInOut(float time0, float value0, float time1, float value1) {
  return Curve({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
}

Curve Curve::Constant(float value) { return Curve({{0.0f, value, 0, 0}}); }

void Curve::AddKey(const Keyframe& key) {
  // upper_bound places the new key after those already at its time, the same order the stable sort
  // keeps.
  auto it = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  _keys.insert(it, key);
}

// Overwrites the tangents on both sides of each span, step tangents included. The first key's
// inTangent and the last key's outTangent stay as they were, which Evaluate never reads.
void Curve::MakeLinear() {
  for (size_t i = 0; i + 1 < _keys.size(); ++i) {
    float dt = _keys[i + 1].time - _keys[i].time;
    float slope = dt > 0.0f ? (_keys[i + 1].value - _keys[i].value) / dt : 0.0f;
    _keys[i].outTangent = slope;
    _keys[i + 1].inTangent = slope;
  }
}

// Cubic Hermite between the two keys around the time, holding the end values outside the curve. An
// empty curve gives 0.
float Curve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  // An infinite tangent on either side of the span holds the earlier value. It has to be caught
  // here, since a zero weight times infinity below would give NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float s = (time - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per second, so dt scales them to the span. Keys (0, 0) and (2, 10) with
  // slope 5, at time 0.5: s is 0.25 and the terms are 0 + 1.40625 + 1.5625 - 0.46875 = 2.5, on the
  // straight line.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// Gives the value of the last key at or before the time, ignoring tangents. On a key's exact time
// the new value already applies; before the first key, the first value is used.
float Curve::EvaluateStep(float time) const {
  if (_keys.empty()) return 0.0f;
  auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  return it == _keys.begin() ? _keys.front().value : (it - 1)->value;
}

float Curve::EvaluateNormalized(float fraction) const {
  return Evaluate(StartTime() + std::clamp(fraction, 0.0f, 1.0f) * Duration());
}

std::optional<Curve> Curve::Parse(std::string_view jsonText, std::string_view source) {
  nlohmann::json j = animjson::ParseText(jsonText, std::string(source));
  if (j.is_discarded()) return std::nullopt;
  Curve c;
  if (!animjson::ReadCurve(j, std::string(source), c)) return std::nullopt;
  return c;
}

// --- JSON helpers shared by the module ---

namespace animjson {

void Fail(const std::string& where, const std::string& message) { Log::Error(where + ": " + message); }

namespace {

bool ReadKey(const nlohmann::json& k, const std::string& where, Keyframe& key, bool& hasTangents) {
  auto number = [&](const nlohmann::json& v, const std::string& at, float& out) {
    if (!v.is_number()) {
      Fail(at, "expected a number");
      return false;
    }
    out = v.get<float>();
    return true;
  };
  hasTangents = false;
  if (k.is_array()) {
    if (k.size() != 2 && k.size() != 4) {
      Fail(where, "a key is [time, value] or [time, value, inTangent, outTangent]");
      return false;
    }
    if (!number(k[0], where + "[0]", key.time) || !number(k[1], where + "[1]", key.value)) return false;
    if (k.size() == 4) {
      hasTangents = true;
      return number(k[2], where + "[2]", key.inTangent) && number(k[3], where + "[3]", key.outTangent);
    }
    return true;
  }
  if (!k.is_object()) {
    Fail(where, "expected a key (array or object)");
    return false;
  }
  if (!k.contains("time") || !k.contains("value")) {
    Fail(where, "a key needs \"time\" and \"value\"");
    return false;
  }
  if (!number(k["time"], where + ".time", key.time) || !number(k["value"], where + ".value", key.value))
    return false;
  // One given tangent marks the whole key as explicit, so ReadCurve fills in neither; the other
  // keeps the Keyframe default. The word "step" is accepted only in this object form, as the array
  // form takes numbers alone.
  for (auto [name, field] : {std::pair{"inTangent", &key.inTangent}, std::pair{"outTangent", &key.outTangent}}) {
    if (!k.contains(name)) continue;
    const auto& v = k[name];
    if (v.is_string() && v.get<std::string>() == "step") {
      *field = Curve::Step;
    } else if (!number(v, where + "." + name, *field)) {
      return false;
    }
    hasTangents = true;
  }
  return true;
}

}  // namespace

// Accepts a bare array of keys, read as linear, or an object with "keys" and an optional
// "interpolation". The out curve is assigned only at the end, so a failure leaves it untouched.
bool ReadCurve(const nlohmann::json& j, const std::string& where, Curve& out) {
  const nlohmann::json* keys = &j;
  std::string keysWhere = where;
  std::string interpolation = "linear";
  if (j.is_object()) {
    if (!j.contains("keys")) {
      Fail(where, "a curve needs \"keys\"");
      return false;
    }
    keys = &j["keys"];
    keysWhere = where + ".keys";
    if (!ReadString(j, "interpolation", where, interpolation)) return false;
    if (interpolation != "linear" && interpolation != "smooth" && interpolation != "step") {
      Fail(where + ".interpolation", "unknown interpolation '" + interpolation + "' (linear, smooth, step)");
      return false;
    }
  }
  if (!keys->is_array()) {
    Fail(keysWhere, "expected an array of keys");
    return false;
  }
  std::vector<Keyframe> read;
  std::vector<bool> explicitTangents;
  read.reserve(keys->size());
  for (size_t i = 0; i < keys->size(); ++i) {
    Keyframe key;
    bool has = false;
    if (!ReadKey((*keys)[i], keysWhere + "[" + std::to_string(i) + "]", key, has)) return false;
    // The constructor would sort these silently; content out of order is refused instead. Equal
    // times pass, so a jump can be written as two keys.
    if (!read.empty() && key.time < read.back().time) {
      Fail(keysWhere + "[" + std::to_string(i) + "]", "keys must be in time order");
      return false;
    }
    read.push_back(key);
    explicitTangents.push_back(has);
  }
  // Tangents the content did not give come from the interpolation.
  for (size_t i = 0; i < read.size(); ++i) {
    if (explicitTangents[i]) continue;
    auto slope = [&](size_t a, size_t b) {
      float dt = read[b].time - read[a].time;
      return dt > 0.0f ? (read[b].value - read[a].value) / dt : 0.0f;
    };
    // An end key has one neighbour, so both its sides use that slope; a lone key gets 0.
    float in = i > 0 ? slope(i - 1, i) : (i + 1 < read.size() ? slope(i, i + 1) : 0.0f);
    float outSlope = i + 1 < read.size() ? slope(i, i + 1) : in;
    if (interpolation == "linear") {
      read[i].inTangent = in;
      read[i].outTangent = outSlope;
    } else if (interpolation == "smooth") {
      // An inner key takes the slope between its neighbours. For (0, 0), (1, 4), (3, 6) the middle
      // tangent is 6 / 3 = 2, where linear would use 4 coming in and 1 going out.
      float t = (i > 0 && i + 1 < read.size()) ? slope(i - 1, i + 1) : (i > 0 ? in : outSlope);
      read[i].inTangent = read[i].outTangent = t;
    } else {
      read[i].inTangent = read[i].outTangent = Curve::Step;
    }
  }
  out = Curve(std::move(read));
  return true;
}

// An absent key counts as success and leaves out alone, so the caller's value serves as the
// default. The other typed readers below follow the same rule.
bool ReadFloat(const nlohmann::json& obj, const char* key, const std::string& where, float& out) {
  if (!obj.contains(key)) return true;
  if (!obj[key].is_number()) {
    Fail(where + "." + key, "expected a number");
    return false;
  }
  out = obj[key].get<float>();
  return true;
}

bool ReadBool(const nlohmann::json& obj, const char* key, const std::string& where, bool& out) {
  if (!obj.contains(key)) return true;
  if (!obj[key].is_boolean()) {
    Fail(where + "." + key, "expected true or false");
    return false;
  }
  out = obj[key].get<bool>();
  return true;
}

bool ReadInt(const nlohmann::json& obj, const char* key, const std::string& where, int& out) {
  if (!obj.contains(key)) return true;
  const auto& v = obj[key];
  // A number held as floating point is refused, even when its value is whole.
  if (!v.is_number_integer()) {
    Fail(where + "." + key, "expected a whole number");
    return false;
  }
  out = v.get<int>();
  return true;
}

bool ReadString(const nlohmann::json& obj, const char* key, const std::string& where, std::string& out) {
  if (!obj.contains(key)) return true;
  if (!obj[key].is_string()) {
    Fail(where + "." + key, "expected a string");
    return false;
  }
  out = obj[key].get<std::string>();
  return true;
}

nlohmann::json ParseText(std::string_view text, const std::string& source) {
  std::string error;
  std::optional<nlohmann::json> parsed = ParseJsonText(text, error);
  if (!parsed) {
    Fail(source, "not valid JSON: " + error);
    // The discarded value signals failure, already logged; callers must test is_discarded before
    // using the result.
    return nlohmann::json::value_t::discarded;
  }
  return std::move(*parsed);
}

// Unlike the readers above, a failed open is not logged, so reporting it is up to the caller.
// Binary mode keeps line endings as stored.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

}  // namespace animjson
}  // namespace eng
