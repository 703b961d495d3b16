#pragma once
// The two analytics back ends and the settings assets that choose them.
//
// EditorAnalyticsImplementation writes each event to the log at information level, one line
// per parameter. MetricsAnalyticsImplementation stands in for the analytics SDK: it buffers
// events and, on every flush, appends them as JSON lines ({"event": ..., "parameters": {...}})
// to a file in the data folder. The file is only ever appended to; a flush that cannot write
// keeps its events for the next flush (and says so once, not on every flush).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/Asset.h"
#include "game/services/AnalyticsTypes.h"

namespace game {

class EditorAnalyticsImplementation : public IAnalyticsImplementation {
 public:
  AnalyticsType Type() const override { return AnalyticsType::Editor; }
  void Initialize() override {}
  void SendEvent(std::string_view eventName) override;
  void SendEvent(std::string_view eventName, const AnalyticsDictionary& dictionary) override;
  void ForceSendAll() override {}

  // The log lines, as written (also used by tests).
  static std::string FormatEvent(std::string_view eventName);
  static std::string FormatEvent(std::string_view eventName, const AnalyticsDictionary& dictionary);
};

class MetricsAnalyticsImplementation : public IAnalyticsImplementation {
 public:
  static constexpr std::string_view DefaultFileName = "analytics.jsonl";

  // `fileName` is a plain name inside the data folder; anything else falls back to the default.
  explicit MetricsAnalyticsImplementation(std::string fileName = std::string(DefaultFileName));
  // Flushes what is still buffered.
  ~MetricsAnalyticsImplementation() override;

  AnalyticsType Type() const override { return AnalyticsType::Metrics; }
  void Initialize() override;
  void SendEvent(std::string_view eventName) override;
  void SendEvent(std::string_view eventName, const AnalyticsDictionary& dictionary) override;
  void ForceSendAll() override;

  size_t PendingCount() const { return _pending.size(); }
  std::string FilePath() const;
  // One event as its JSON line (without the line break).
  static std::string EventLine(std::string_view eventName, const AnalyticsDictionary* dictionary);

 private:
  std::string _fileName;
  std::vector<std::string> _pending;  // lines not yet on disk
  bool _failing = false;              // the last flush could not write
};

// Chooses a back end; Implementation() makes it once and keeps it.
class AnalyticsSettingsBase : public eng::Asset {
 public:
  IAnalyticsImplementation& Implementation();

 protected:
  virtual std::unique_ptr<IAnalyticsImplementation> NewImplementation() = 0;

 private:
  std::unique_ptr<IAnalyticsImplementation> _implementation;
};

class EditorAnalyticsSettings : public AnalyticsSettingsBase {
 protected:
  std::unique_ptr<IAnalyticsImplementation> NewImplementation() override;
};

class MetricsAnalyticsSettings : public AnalyticsSettingsBase {
 public:
  void Describe(eng::Fields& f) override;

  // Data-folder file the events are appended to, usually "analytics.jsonl".
  std::string _fileName = std::string(MetricsAnalyticsImplementation::DefaultFileName);

 protected:
  std::unique_ptr<IAnalyticsImplementation> NewImplementation() override;
};

}  // namespace game
