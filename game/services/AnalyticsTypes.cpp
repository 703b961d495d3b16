/*
 * Formats parameter values for the log and looks up dictionary entries by a linear search, which
 * keeps insertion order without a second index.
 */
#include "game/services/AnalyticsTypes.h"

#include <cstdio>

namespace game {

std::string AnalyticsValue::ToString() const {
  struct Visitor {
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(float v) const {
      char buffer[32];
      // %g keeps six significant digits and drops trailing zeros: 0.5f gives "0.5", 1234567.0f
      // gives "1.23457e+06".
      std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(v));
      return buffer;
    }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, _value);
}

AnalyticsDictionary& AnalyticsDictionary::Add(std::string_view name, AnalyticsValue value) {
  for (auto& entry : _entries) {
    if (entry.first == name) {
      entry.second = std::move(value);
      return *this;
    }
  }
  _entries.emplace_back(std::string(name), std::move(value));
  return *this;
}

// nullptr when the name is absent. The pointer leads into the entry vector, so an Add that appends
// may invalidate it.
const AnalyticsValue* AnalyticsDictionary::Find(std::string_view name) const {
  for (const auto& entry : _entries)
    if (entry.first == name) return &entry.second;
  return nullptr;
}

}  // namespace game
