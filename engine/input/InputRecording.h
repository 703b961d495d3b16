#pragma once
// A recorded input stream: for every frame, the real step it ran with and the raw events
// it processed. Input fills one while recording and plays one back; this file only holds
// the data and its file format.
//
// File format, JSON lines: a header line, then one line per frame.
//   {"format":"crowdlock-input","version":1,"frames":120,"meta":{"level":"3","seed":"7"},
//    "start":{"pointer":[0,0],"held":false,"id":-1,"keys":[]}}
//   {"dt":0.016667}
//   {"dt":0.016667,"e":[["down",120.5,300,-1],["key_down","A"],["text","hi"]]}
// Event kinds: down, move, up (x, y, pointer id), key_down, key_up (key name), text
// (UTF-8), release_all.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"

namespace eng {

struct InputRecording {
  struct Frame {
    float realDeltaTime = 0.0f;  // seconds; the step the frame was run with
    std::vector<InputEvent> events;
  };

  // What was already held when recording began, restored without edges when a replay starts.
  struct Start {
    glm::vec2 pointerPosition{0.0f};
    bool pointerHeld = false;
    int64_t pointerId = MousePointerId;
    std::vector<Key> keysHeld;
  };

  Start start;
  std::vector<Frame> frames;
  // Free-form facts a replay needs to reproduce the run (level, seed); kept as strings.
  std::map<std::string, std::string> meta;

  std::string ToJsonLines() const;
  // Errors are logged with `sourceName`, the line number and the field; nullopt on any error,
  // so a damaged file never replays half a run.
  static std::optional<InputRecording> FromJsonLines(std::string_view text,
                                                     std::string_view sourceName);

  // Writes to a temporary file and renames it over `path`, so a crash never leaves half a file.
  bool Save(const std::string& path) const;
  static std::optional<InputRecording> Load(const std::string& path);
};

}  // namespace eng
