#pragma once
// Logging at three levels to stderr and to any live LogCapture, so tests can read the
// game's fixed messages as they stand. Thread-safe: web requests log from their worker.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Lowest level echoed to stderr (Info by default; tests may raise it to keep output short).
  static void SetEchoLevel(LogLevel level);
};

// Records every entry written while it lives. Captures nest; each sees everything.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  // True when an entry at this level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear();

 private:
  friend class Log;
  std::vector<LogEntry> _entries;
};

const char* ToString(LogLevel level);

}  // namespace eng
