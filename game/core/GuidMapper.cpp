/*
 * Answers asset look-ups from one process-wide table that is filled on the first request. Both
 * look-ups go through EnsureParsed, which calls Parse only while the parsed flag is down. Parse
 * reads the whole file and hands its text to ParseText, which checks each line and fills the map.
 * Reset empties the map and lowers the flag, so the next look-up reads the file again.
 */
#include "game/core/GuidMapper.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"

namespace game {
namespace {

struct Table {
  // The transparent comparison lets find take a string_view without building a string.
  std::map<std::string, std::string, std::less<>> map;
  bool parsed = false;
};

Table& State() {
  static Table table;
  return table;
}

bool IsGuid(std::string_view text) {
  if (text.size() != GuidMapper::GuidLength) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// A project path as the table generator writes it: printable text, no control bytes.
bool IsPath(std::string_view text) {
  // Unsigned, so bytes of non-ASCII names (0x80 and up) cannot turn negative and fail the 0x20
  // test.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

std::string GuidMapper::GuidToAssetPath(std::string_view guid) {
  EnsureParsed();
  auto& map = State().map;
  auto it = map.find(guid);
  return it == map.end() ? std::string() : it->second;
}

const std::map<std::string, std::string, std::less<>>& GuidMapper::GuidMap() {
  EnsureParsed();
  return State().map;
}

void GuidMapper::EnsureParsed() {
  if (!State().parsed) Parse();
}

void GuidMapper::Reset() {
  State().map.clear();
  State().parsed = false;
}

void GuidMapper::Parse() {
  // The streaming assets are a plain folder on every platform we ship, so the table is read
  // directly; nothing here waits on a request.
  std::filesystem::path path = eng::Device::StreamingAssetsPath() / std::string(FileName);
  // Set before the file is opened, so a missing table is logged once and not retried on every
  // look-up.
  State().parsed = true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    eng::Log::Error("GuidMapper.Error can't find file : " + path.string());
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  ParseText(text.str(), path.string());
}

void GuidMapper::ParseText(std::string_view text, std::string_view source) {
  State().parsed = true;
  size_t start = 0;
  size_t lineNumber = 0;
  size_t badLines = 0;
  size_t firstBad = 0;
  size_t added = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Blank lines count too, so the number in the warning matches the line in the file.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // tables written on Windows
    if (line.empty()) continue;
    // A valid line has at least 33 characters, 32 digits and one of path; the length test runs
    // first so both substr calls stay in range.
    if (line.size() <= GuidLength || !IsGuid(line.substr(0, GuidLength)) || !IsPath(line.substr(GuidLength))) {
      if (badLines++ == 0) firstBad = lineNumber;
      continue;
    }
    // When a GUID repeats, emplace keeps the first path, also across calls, since the map is not
    // cleared here.
    State().map.emplace(std::string(line.substr(0, GuidLength)), std::string(line.substr(GuidLength)));
    ++added;
  }
  const std::string table = "GuidMapper: the table '" + std::string(source) + "'";
  if (badLines > 0) {
    eng::Log::Warning(table + ": skipped " + std::to_string(badLines) + (badLines == 1 ? " line that is" : " lines that are") +
                      " not a GUID followed by a path, the first at line " + std::to_string(firstBad) +
                      "; the assets they named cannot be loaded");
  }
  if (added == 0) eng::Log::Error(table + " names no asset; every asset link loads nothing");
}

}  // namespace game
