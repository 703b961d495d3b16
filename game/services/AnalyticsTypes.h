#pragma once
// What an analytics event is made of: the back-end kinds an event is addressed to, the
// parameter values (int32, float, bool or text) and the parameter dictionary, which keeps
// its entries in insertion order. The back-end interface every analytics service implements.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// Flags: an event goes to every back end whose type bits are all set in the event's types.
enum class AnalyticsType : int32_t { None = 0, Editor = 1, Metrics = 2, All = -1 };

constexpr bool Contains(AnalyticsType types, AnalyticsType type) {
  auto t = static_cast<uint32_t>(type);
  return (static_cast<uint32_t>(types) & t) == t;
}

// One parameter value. Text literals stay text (never silently bool).
class AnalyticsValue {
 public:
  AnalyticsValue(int32_t v) : _value(v) {}
  AnalyticsValue(float v) : _value(v) {}
  AnalyticsValue(bool v) : _value(v) {}
  AnalyticsValue(std::string v) : _value(std::move(v)) {}
  AnalyticsValue(std::string_view v) : _value(std::string(v)) {}
  AnalyticsValue(const char* v) : _value(std::string(v ? v : "")) {}

  const std::variant<int32_t, float, bool, std::string>& Get() const { return _value; }
  // The value as the log shows it: decimal numbers, "True"/"False", the text itself.
  std::string ToString() const;

  friend bool operator==(const AnalyticsValue&, const AnalyticsValue&) = default;

 private:
  std::variant<int32_t, float, bool, std::string> _value;
};

class AnalyticsDictionary {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsDictionary() = default;
  AnalyticsDictionary(std::initializer_list<Entry> entries) : _entries(entries) {}

  // Appends, or replaces the value of a name already present (keeping its place).
  AnalyticsDictionary& Add(std::string_view name, AnalyticsValue value);
  const AnalyticsValue* Find(std::string_view name) const;

  const std::vector<Entry>& Entries() const { return _entries; }
  size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  std::vector<Entry> _entries;
};

class IAnalyticsImplementation {
 public:
  virtual ~IAnalyticsImplementation() = default;
  virtual AnalyticsType Type() const = 0;
  virtual void Initialize() = 0;
  virtual void SendEvent(std::string_view eventName) = 0;
  virtual void SendEvent(std::string_view eventName, const AnalyticsDictionary& dictionary) = 0;
  // Sends whatever the back end holds now.
  virtual void ForceSendAll() = 0;
};

}  // namespace game
