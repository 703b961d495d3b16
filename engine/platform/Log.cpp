/*
 * Every static call and every LogCapture method locks the one mutex in a shared LogState, so
 * echoing, repeat counting, stderr redirection and capture lists change one at a time. Write sends
 * a message down two paths: to the terminal through Echo if its level is high enough, and
 * unfiltered into each registered capture. LibraryChatterMute swaps the process's stderr for
 * /dev/null and points the echo at a saved duplicate until the outermost one ends. The helpers
 * taking a LogState expect the mutex to be held already; it is not recursive, so they must not
 * call back into Write.
 */
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

constexpr int StderrFd = 2;

struct LogState {
  std::mutex mutex;
  // Not owned: each capture adds itself on construction and removes itself on destruction.
  std::vector<LogCapture*> captures;
  LogLevel echoLevel = LogLevel::Info;
  int echoFd = StderrFd;
  bool verbose = false;
  // The last line echoed, and how many identical ones came after it unprinted.
  bool hasLast = false;
  LogLevel lastLevel = LogLevel::Info;
  std::string last;
  int repeats = 0;
  // LibraryChatterMute: nesting depth and the real stderr kept aside meanwhile.
  int muteDepth = 0;
  // -1 means stderr is not redirected at the moment.
  int savedStderr = -1;
};

// Never destroyed, so that destructors of other statics can still log.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

// write may accept only part of the text, so this loops from where the last call stopped.
void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere to report a failing terminal
    done += static_cast<size_t>(n);
  }
}

// Example: an Info text "a\nb\n" comes out as "[info] a", then "  b", with no blank line after it.
void EchoLine(LogState& s, LogLevel level, std::string_view text) {
  std::string line = "[";
  line += ToString(level);
  line += "] ";
  // A message's own closing line break would print as an empty line.
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  // The further lines of a message are indented, so every terminal line is plainly the game's.
  for (size_t start = 0;;) {
    size_t end = text.find('\n', start);
    line += text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    line += '\n';
    if (end == std::string_view::npos) break;
    line += "  ";
    start = end + 1;
  }
  WriteAll(s.echoFd, line);
}

// Keeps the last message, so further copies after a flush are counted from zero again instead of
// being printed.
void FlushRepeatsLocked(LogState& s) {
  if (s.repeats == 0) return;
  EchoLine(s, s.lastLevel, "(the message above repeated " + std::to_string(s.repeats) +
                               (s.repeats == 1 ? " more time)" : " more times)"));
  s.repeats = 0;
}

// Compares the raw message, tags included. Four equal calls print the line once and leave repeats
// at 3, reported before the next different line.
void Echo(LogState& s, LogLevel level, std::string_view message) {
  if (s.hasLast && level == s.lastLevel && message == s.last) {
    ++s.repeats;
    return;
  }
  FlushRepeatsLocked(s);
  EchoLine(s, level, Log::StripRichText(message));
  s.hasLast = true;
  s.lastLevel = level;
  s.last = std::string(message);
}

// The rich-text tags the game's messages use; anything else in angle brackets is text.
bool IsRichTextTag(std::string_view tag) {
  if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
  // "color=red" gives "color"; without '=' the find returns npos and the whole tag is the name.
  std::string_view name = tag.substr(0, tag.find('='));
  static constexpr std::array<std::string_view, 9> Names = {"color", "b", "i", "u", "s", "size",
                                                            "alpha", "mark", "material"};
  return std::find(Names.begin(), Names.end(), name) != Names.end();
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

std::string Log::StripRichText(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  size_t i = 0;
  while (i < message.size()) {
    if (message[i] == '<') {
      size_t close = message.find('>', i + 1);
      if (close != std::string_view::npos && IsRichTextTag(message.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    // Only one character is kept before looking again, so "<<b>x" becomes "<x": the first '<' is
    // text and the tag after it is still found.
    out += message[i++];
  }
  return out;
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (level >= s.echoLevel) Echo(s, level, message);
  for (LogCapture* capture : s.captures) capture->_entries.push_back({level, std::string(message)});
}

void Log::SetEchoLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echoLevel = level;
}

void Log::SetEchoDescriptor(int fd) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The held count belongs to the old descriptor, so it is written before the switch; forgetting
  // the last line makes the next one print in full on the new descriptor.
  FlushRepeatsLocked(s);
  s.hasLast = false;
  s.echoFd = fd < 0 ? (s.savedStderr >= 0 ? s.savedStderr : StderrFd) : fd;
}

void Log::Flush() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  FlushRepeatsLocked(s);
}

void Log::SetVerbose(bool verbose) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.verbose = verbose;
}

bool Log::Verbose() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.verbose;
}

LibraryChatterMute::LibraryChatterMute() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Leaves _active false, so the destructor skips its decrement even if verbose is changed in
  // between.
  if (s.verbose) return;
  _active = true;
  if (s.muteDepth++ > 0) return;
  std::fflush(stderr);
  int saved = ::fcntl(StderrFd, F_DUPFD_CLOEXEC, 3);
  int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0 && ::dup2(null, StderrFd) >= 0) {
    s.savedStderr = saved;
    // An echo already moved to another descriptor stays where it is.
    if (s.echoFd == StderrFd) s.echoFd = saved;
  } else if (saved >= 0) {
    ::close(saved);
  }
  if (null >= 0) ::close(null);
}

LibraryChatterMute::~LibraryChatterMute() {
  if (!_active) return;
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (--s.muteDepth > 0 || s.savedStderr < 0) return;
  // Text still buffered must go out while descriptor 2 is /dev/null, or it would appear on the
  // restored terminal.
  std::fflush(stderr);
  ::dup2(s.savedStderr, StderrFd);
  if (s.echoFd == s.savedStderr) s.echoFd = StderrFd;
  ::close(s.savedStderr);
  s.savedStderr = -1;
}

LogCapture::LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

std::vector<LogEntry> LogCapture::Entries() const {
  // Write appends to _entries under this same mutex, so the copy is made while holding it.
  std::lock_guard lock(State().mutex);
  return _entries;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(State().mutex);
  return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
    return e.level == level && e.message.find(text) != std::string::npos;
  });
}

int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(State().mutex);
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                         [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(State().mutex);
  _entries.clear();
}

}  // namespace eng
