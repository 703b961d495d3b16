#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

// Never destroyed, so that destructors of other statics can still log.
std::mutex& LogMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*>* captures = new std::vector<LogCapture*>;
  return *captures;
}

LogLevel& EchoLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(LogMutex());
  if (level >= EchoLevel()) {
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                 message.data());
  }
  for (LogCapture* capture : Captures()) capture->_entries.push_back({level, std::string(message)});
}

void Log::SetEchoLevel(LogLevel level) {
  std::lock_guard lock(LogMutex());
  EchoLevel() = level;
}

LogCapture::LogCapture() {
  std::lock_guard lock(LogMutex());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(LogMutex());
  auto& all = Captures();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(LogMutex());
  return _entries;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(LogMutex());
  return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
    return e.level == level && e.message.find(text) != std::string::npos;
  });
}

int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(LogMutex());
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                         [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(LogMutex());
  _entries.clear();
}

}  // namespace eng
