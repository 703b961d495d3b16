/*
 * Turns analytics events into log messages or into JSON lines in a file. In the file back end,
 * SendEvent only formats and buffers; ForceSendAll joins the buffer into one text, hands it to
 * AppendDurably and empties the buffer only after that succeeds. The log back end writes at once
 * and buffers nothing. A settings asset makes its back end on the first Implementation() call and
 * owns it from then on.
 */
#include "game/services/AnalyticsImplementations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/Fields.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"

namespace game {
namespace {

// Keeps the type the value holds: int32 3 becomes 3 and true becomes true, where ToString would
// give the texts "3" and "True".
nlohmann::json ToJson(const AnalyticsValue& value) {
  return std::visit([](const auto& v) { return nlohmann::json(v); }, value.Get());
}

// Appends `text` to the file in one write and syncs it. A file whose last line was cut short
// (a crash mid-write) first gets a line break, so the cut line never swallows a new one.
bool AppendDurably(const std::filesystem::path& path, const std::string& text, std::string& error) {
  // O_APPEND puts each write at the current end of the file, so earlier lines are not overwritten.
  // O_CREAT makes a missing file but not a missing folder; that ends in the error path below.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::string out;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    // `fd` is open for writing only, so looking at the last byte takes a second, read-only
    // descriptor.
    int rd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Starting from a line break means that a failed open or read adds nothing to the output.
    char last = '\n';
    if (rd >= 0) {
      if (::pread(rd, &last, 1, info.st_size - 1) != 1) last = '\n';
      ::close(rd);
    }
    // A file ending in `{"event":"a` gets a break first, so only that cut line is unreadable as
    // JSON and the new one starts on its own line.
    if (last != '\n') out += '\n';
  }
  out += text;
  size_t written = 0;
  // write() may take only part of the data: with 250 bytes to go and 100 taken, the next turn
  // continues at offset 100. A call interrupted by a signal (EINTR) is simply repeated.
  while (written < out.size()) {
    ssize_t n = ::write(fd, out.data() + written, out.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The error text is taken before close(), which may change errno.
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The data counts as stored only once fsync succeeds. After a failure here the caller keeps its
  // lines and appends them again later, so a line can appear twice.
  bool synced = ::fsync(fd) == 0;
  if (!synced) error = std::strerror(errno);
  ::close(fd);
  return synced;
}

}  // namespace

// --- log back end ---------------------------------------------------------------------------

std::string EditorAnalyticsImplementation::FormatEvent(std::string_view eventName) {
  return "Send event <color=green>" + std::string(eventName) + "</color>";
}

std::string EditorAnalyticsImplementation::FormatEvent(std::string_view eventName,
                                                       const AnalyticsDictionary& dictionary) {
  // Each parameter ends with its own line break, so the message does too. An empty dictionary
  // still gives the header with a break after it, unlike the overload without a dictionary.
  std::string lines;
  for (const auto& [name, value] : dictionary) lines += "<color=blue>" + name + " : " + value.ToString() + "</color>\n";
  return "Send event <color=green>" + std::string(eventName) + "</color>\n" + lines;
}

void EditorAnalyticsImplementation::SendEvent(std::string_view eventName) { eng::Log::Info(FormatEvent(eventName)); }

void EditorAnalyticsImplementation::SendEvent(std::string_view eventName, const AnalyticsDictionary& dictionary) {
  eng::Log::Info(FormatEvent(eventName, dictionary));
}

// --- file back end --------------------------------------------------------------------------

MetricsAnalyticsImplementation::MetricsAnalyticsImplementation(std::string fileName) : _fileName(std::move(fileName)) {
  // FilePath joins this name to the data folder, and joining an absolute path would replace the
  // folder altogether; hence the check before the name is used.
  if (!eng::SaveStore::IsValidFileName(_fileName)) {
    eng::Log::Error("MetricsAnalytics: '" + _fileName + "' is not a plain file name; using " +
                    std::string(DefaultFileName));
    _fileName = std::string(DefaultFileName);
  }
}

// The last chance for buffered lines: what this flush cannot write goes away with the object.
// Inside a destructor the virtual call runs this class's own ForceSendAll.
MetricsAnalyticsImplementation::~MetricsAnalyticsImplementation() {
  if (!_pending.empty()) ForceSendAll();
}

// Nothing to prepare: each flush opens and closes the file itself.
void MetricsAnalyticsImplementation::Initialize() {}

std::string MetricsAnalyticsImplementation::FilePath() const { return (eng::DataFolder::Path() / _fileName).string(); }

// ordered_json keeps insertion order, so "event" comes first and the parameters follow the
// dictionary's order, as in {"event":"level_start","parameters":{"level_number":3}}. A null
// `dictionary` leaves "parameters" out; an empty one writes {}, because the value starts as an
// object rather than as null. Indent -1 gives compact output and line breaks inside texts are
// escaped, so an event always fills exactly one line.
std::string MetricsAnalyticsImplementation::EventLine(std::string_view eventName, const AnalyticsDictionary* dictionary) {
  nlohmann::ordered_json line;
  line["event"] = std::string(eventName);
  if (dictionary) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [name, value] : *dictionary) parameters[name] = ToJson(value);
    line["parameters"] = std::move(parameters);
  }
  // Replacement of bad UTF-8 keeps one odd parameter from dropping the whole line.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void MetricsAnalyticsImplementation::SendEvent(std::string_view eventName) {
  _pending.push_back(EventLine(eventName, nullptr));
}

// The line is built now, so the caller may change or drop the dictionary before the next flush.
void MetricsAnalyticsImplementation::SendEvent(std::string_view eventName, const AnalyticsDictionary& dictionary) {
  _pending.push_back(EventLine(eventName, &dictionary));
}

void MetricsAnalyticsImplementation::ForceSendAll() {
  if (_pending.empty()) return;
  // The data folder has already told the player it cannot be used: keep the events quietly.
  if (!eng::DataFolder::Usable()) return;
  // All buffered lines go out as one text, so the file is opened and synced once per flush, not
  // once per event.
  std::string text;
  for (const auto& line : _pending) text += line + "\n";
  std::string error;
  const std::string path = FilePath();
  if (!AppendDurably(path, text, error)) {
    // One warning per run of failures; the next flushes would only repeat it.
    if (!_failing) {
      eng::Log::Warning("MetricsAnalytics: could not append to " + path + ": " + error +
                        "; keeping " + std::to_string(_pending.size()) + " events for the next flush");
    }
    _failing = true;
    return;
  }
  // Clearing the flag lets the next run of failures give its own warning.
  _failing = false;
  _pending.clear();
}

// --- settings -------------------------------------------------------------------------------

IAnalyticsImplementation& AnalyticsSettingsBase::Implementation() {
  // Later calls return the same object, so events sent through one reference are still in the
  // buffer when another caller flushes.
  if (!_implementation) _implementation = NewImplementation();
  return *_implementation;
}

std::unique_ptr<IAnalyticsImplementation> EditorAnalyticsSettings::NewImplementation() {
  return std::make_unique<EditorAnalyticsImplementation>();
}

void MetricsAnalyticsSettings::Describe(eng::Fields& f) { f("_fileName", _fileName); }

// The back end gets its own copy of the name; changing _fileName after the first Implementation()
// call does not move the file.
std::unique_ptr<IAnalyticsImplementation> MetricsAnalyticsSettings::NewImplementation() {
  return std::make_unique<MetricsAnalyticsImplementation>(_fileName);
}

ENG_ASSET(EditorAnalyticsSettings);
ENG_ASSET(MetricsAnalyticsSettings);

}  // namespace game
