#pragma once
// Logging at three levels to stderr and to any live LogCapture, so tests can read the
// game's fixed messages as they stand. Thread-safe: web requests log from their worker.
//
// The terminal gets a cleaner copy than the captures: rich-text tags (<color=...>, <b>) are
// taken out, and a line that repeats the one before is counted rather than printed again,
// its count following when another line comes or at Flush().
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
  // The file descriptor the echo is written to: 2 unless a test moves it (-1 restores 2).
  static void SetEchoDescriptor(int fd);
  // Prints the count of a repeated line still held back (the app calls it before exiting).
  static void Flush();

  // Verbose runs also show what libraries print while probing devices (see LibraryChatterMute).
  static void SetVerbose(bool verbose);
  static bool Verbose();

  // The message as the terminal shows it: rich-text tags removed, other text untouched.
  static std::string StripRichText(std::string_view message);
};

// While one lives, what libraries write straight to the process's stderr (ALSA's and
// Wayland's chatter while SDL probes for devices) is dropped; the log's own lines still
// reach the terminal. Does nothing in verbose runs. Nests.
class LibraryChatterMute {
 public:
  LibraryChatterMute();
  ~LibraryChatterMute();
  LibraryChatterMute(const LibraryChatterMute&) = delete;
  LibraryChatterMute& operator=(const LibraryChatterMute&) = delete;

 private:
  bool _active = false;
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
