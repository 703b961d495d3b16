/*
 * Turns a recording into JSON lines and back, and moves that text to and from disk. Writing runs
 * from Save through ToJsonLines to EventToJson; reading runs from Load through FromJsonLines to
 * EventFromJson, so the two event functions have to agree on kind names and array layout. The
 * header carries the frame count ahead of the frames, and the reader compares it with what it
 * found. Parsing builds a local recording and hands it out only after the last check, so a caller
 * gets a complete run or nullopt with a logged reason.
 */
#include "engine/input/InputRecording.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr const char* FormatName = "crowdlock-input";
// The reader accepts exactly this number, so raising it makes every recording written before
// unreadable.
constexpr int FormatVersion = 1;

// These strings are part of the file format. EventFromJson matches its own copies of them, so a
// new kind has to be added in both places; the fallback "?" would be refused on load as an unknown
// kind.
const char* KindName(InputEventType type) {
  switch (type) {
    case InputEventType::PointerDown: return "down";
    case InputEventType::PointerMove: return "move";
    case InputEventType::PointerUp: return "up";
    case InputEventType::KeyDown: return "key_down";
    case InputEventType::KeyUp: return "key_up";
    case InputEventType::Text: return "text";
    case InputEventType::ReleaseAll: return "release_all";
  }
  return "?";
}

json EventToJson(const InputEvent& e) {
  json out = json::array({KindName(e.type)});
  switch (e.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp:
      out.push_back(e.position.x);
      out.push_back(e.position.y);
      out.push_back(e.pointerId);
      break;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: out.push_back(KeyName(e.key)); break;
    // The bytes have to be whole UTF-8 characters: dump() throws on an invalid sequence, so a
    // character split across two text events could not be written.
    case InputEventType::Text: out.push_back(std::string(e.Text())); break;
    case InputEventType::ReleaseAll: break;
  }
  return out;
}

// Reads one event; on failure fills `error` with what is wrong.
bool EventFromJson(const json& j, InputEvent& e, std::string& error) {
  // The order matters: j[0] may only be read once the value is known to be a non-empty array.
  if (!j.is_array() || j.empty() || !j[0].is_string()) {
    error = "an event must be an array starting with its kind";
    return false;
  }
  const std::string kind = j[0].get<std::string>();
  auto pointer = [&](InputEventType type) {
    // Coordinates may be whole or fractional, since a hand-written 300 parses as an integer, but
    // the id must be an integer. The size has to match exactly, so extra elements are refused too.
    if (j.size() != 4 || !j[1].is_number() || !j[2].is_number() || !j[3].is_number_integer()) {
      error = "\"" + kind + "\" needs x, y and a pointer id";
      return false;
    }
    e = InputEvent::Pointer(type, {j[1].get<float>(), j[2].get<float>()}, j[3].get<int64_t>());
    return true;
  };
  auto key = [&](InputEventType type) {
    if (j.size() != 2 || !j[1].is_string()) {
      error = "\"" + kind + "\" needs a key name";
      return false;
    }
    Key k = KeyFromName(j[1].get<std::string>());
    // KeyFromName gives Key::None for an unknown name, so the literal name "None" is refused here
    // as well.
    if (k == Key::None) {
      error = "unknown key \"" + j[1].get<std::string>() + "\"";
      return false;
    }
    e = InputEvent::KeyEvent(type, k);
    return true;
  };
  if (kind == "down") return pointer(InputEventType::PointerDown);
  if (kind == "move") return pointer(InputEventType::PointerMove);
  if (kind == "up") return pointer(InputEventType::PointerUp);
  if (kind == "key_down") return key(InputEventType::KeyDown);
  if (kind == "key_up") return key(InputEventType::KeyUp);
  if (kind == "text") {
    if (j.size() != 2 || !j[1].is_string()) {
      error = "\"text\" needs a string";
      return false;
    }
    const std::string text = j[1].get<std::string>();
    // The limit counts bytes, not characters: 16 two-byte characters make 32 bytes and are
    // refused, though 31 ASCII letters fit. This check is also what keeps the copy below inside
    // the fixed array.
    if (text.empty() || text.size() > InputEvent::TextCapacity) {
      error = "\"text\" holds 1 to " + std::to_string(InputEvent::TextCapacity) + " bytes";
      return false;
    }
    e = InputEvent{};
    e.type = InputEventType::Text;
    std::copy(text.begin(), text.end(), e.text.begin());
    e.textLength = static_cast<uint8_t>(text.size());
    return true;
  }
  if (kind == "release_all") {
    e = InputEvent{};
    e.type = InputEventType::ReleaseAll;
    return true;
  }
  error = "unknown event kind \"" + kind + "\"";
  return false;
}

}  // namespace

// Relies on dump() without indentation, which puts each object on one line and escapes line breaks
// inside strings, so a newline in a meta value cannot split a record.
std::string InputRecording::ToJsonLines() const {
  json keys = json::array();
  for (Key k : start.keysHeld) keys.push_back(KeyName(k));
  json header = {{"format", FormatName},
                 {"version", FormatVersion},
                 {"frames", frames.size()},
                 {"meta", meta},
                 {"start",
                  {{"pointer", {start.pointerPosition.x, start.pointerPosition.y}},
                   {"held", start.pointerHeld},
                   {"id", start.pointerId},
                   {"keys", keys}}}};
  std::string out = header.dump();
  out += '\n';
  for (const Frame& frame : frames) {
    // The float is widened to double and written with enough digits to read back exactly, so a
    // replay gets the identical step: 0.1f is written as 0.10000000149011612 and narrows to the
    // same float.
    json line = {{"dt", frame.realDeltaTime}};
    // A frame without events leaves "e" out, and the reader takes a missing "e" as an empty list.
    if (!frame.events.empty()) {
      json events = json::array();
      for (const InputEvent& e : frame.events) events.push_back(EventToJson(e));
      line["e"] = std::move(events);
    }
    out += line.dump();
    out += '\n';
  }
  return out;
}

std::optional<InputRecording> InputRecording::FromJsonLines(std::string_view text,
                                                            std::string_view sourceName) {
  // Logs the message and yields nullopt, so a check can report and leave in one return statement.
  auto fail = [&](size_t lineNumber, const std::string& what) {
    Log::Error("Input recording " + std::string(sourceName) + ":" + std::to_string(lineNumber) +
               ": " + what);
    return std::nullopt;
  };

  InputRecording out;
  size_t expectedFrames = 0;
  size_t lineNumber = 0;
  bool haveHeader = false;
  std::istringstream stream{std::string(text)};
  std::string line;
  while (std::getline(stream, line)) {
    ++lineNumber;
    // Blank lines are skipped after being counted, so logged numbers still match the file. The
    // '\r' in the set covers blank lines with Windows line endings.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string parseError;
    std::optional<json> parsed = ParseJsonText(line, parseError);
    if (!parsed) return fail(lineNumber, "not a JSON object (" + parseError + ")");
    json j = std::move(*parsed);
    if (!j.is_object()) return fail(lineNumber, "not a JSON object");

    if (!haveHeader) {
      if (j.value("format", "") != FormatName)
        return fail(lineNumber, "format: expected \"" + std::string(FormatName) + "\"");
      if (!j.contains("version") || !j["version"].is_number_integer() ||
          j["version"].get<int>() != FormatVersion)
        return fail(lineNumber, "version: expected " + std::to_string(FormatVersion));
      // The parser stores non-negative whole numbers as unsigned, so -1 and 120.0 both fail here.
      if (!j.contains("frames") || !j["frames"].is_number_unsigned())
        return fail(lineNumber, "frames: expected a frame count");
      expectedFrames = j["frames"].get<size_t>();
      if (j.contains("meta")) {
        if (!j["meta"].is_object()) return fail(lineNumber, "meta: expected an object of strings");
        for (auto& [key, value] : j["meta"].items()) {
          if (!value.is_string()) return fail(lineNumber, "meta." + key + ": expected a string");
          out.meta[key] = value.get<std::string>();
        }
      }
      if (j.contains("start")) {
        const json& s = j["start"];
        const json pointer = s.value("pointer", json::array({0, 0}));
        if (!pointer.is_array() || pointer.size() != 2 || !pointer[0].is_number() || !pointer[1].is_number())
          return fail(lineNumber, "start.pointer: expected [x, y]");
        out.start.pointerPosition = {pointer[0].get<float>(), pointer[1].get<float>()};
        // With a json default, value() returns whatever type is stored, so the type can be tested
        // before the typed read below, which would throw on a mismatch.
        if (!s.value("held", json(false)).is_boolean()) return fail(lineNumber, "start.held: expected a boolean");
        out.start.pointerHeld = s.value("held", false);
        if (!s.value("id", json(MousePointerId)).is_number_integer())
          return fail(lineNumber, "start.id: expected an integer");
        out.start.pointerId = s.value("id", MousePointerId);
        const json keys = s.value("keys", json::array());
        if (!keys.is_array()) return fail(lineNumber, "start.keys: expected an array of key names");
        for (size_t i = 0; i < keys.size(); ++i) {
          // An entry that is not a string becomes Key::None too, so both mistakes share one error.
          Key k = keys[i].is_string() ? KeyFromName(keys[i].get<std::string>()) : Key::None;
          if (k == Key::None) return fail(lineNumber, "start.keys[" + std::to_string(i) + "]: unknown key");
          out.start.keysHeld.push_back(k);
        }
      }
      out.frames.reserve(expectedFrames);
      haveHeader = true;
      continue;
    }

    Frame frame;
    // A step of 0 is allowed. The presence test comes first because indexing a missing key would
    // insert a null.
    if (!j.contains("dt") || !j["dt"].is_number() || j["dt"].get<double>() < 0.0)
      return fail(lineNumber, "dt: expected a real step in seconds, not negative");
    frame.realDeltaTime = j["dt"].get<float>();
    if (j.contains("e")) {
      const json& events = j["e"];
      if (!events.is_array()) return fail(lineNumber, "e: expected an array of events");
      frame.events.reserve(events.size());
      for (size_t i = 0; i < events.size(); ++i) {
        InputEvent e;
        std::string error;
        // EventFromJson knows only the event itself; the index added here counts from 0, so a bad
        // third event is reported as e[2].
        if (!EventFromJson(events[i], e, error)) return fail(lineNumber, "e[" + std::to_string(i) + "]: " + error);
        frame.events.push_back(e);
      }
    }
    out.frames.push_back(std::move(frame));
  }

  if (!haveHeader) return fail(lineNumber, "no header line; not an input recording");
  // A short file was cut off (a crash while writing, a truncated copy): replaying it would
  // silently diverge, so refuse it.
  if (out.frames.size() != expectedFrames)
    return fail(lineNumber, "the header promises " + std::to_string(expectedFrames) + " frames, the file holds " +
                                std::to_string(out.frames.size()));
  return out;
}

bool InputRecording::Save(const std::string& path) const {
  // The temporary file sits beside the target, so the rename stays within one directory.
  const std::string temp = path + ".tmp";
  {
    // Binary mode keeps '\n' as a single byte on every platform. The enclosing block closes the
    // stream before the rename, which Windows can refuse while the file is open.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) {
      Log::Error("Input recording " + path + ": cannot open " + temp + " for writing");
      return false;
    }
    const std::string text = ToJsonLines();
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Writes are buffered, so a full disk may show only on flush. Without this the check below
    // could pass and a truncated file would replace a good one.
    file.flush();
    if (!file) {
      Log::Error("Input recording " + path + ": write failed");
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  // The error_code overload reports failure instead of throwing, and an existing file at the path
  // is replaced.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Error("Input recording " + path + ": cannot replace the file: " + ec.message());
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// The path doubles as the source name in parse errors. An empty file opens fine and is then
// refused for its absent header.
std::optional<InputRecording> InputRecording::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("Input recording " + path + ": cannot open the file");
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return FromJsonLines(text.str(), path);
}

}  // namespace eng
