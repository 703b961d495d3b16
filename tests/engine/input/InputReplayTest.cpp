/*
 * Records a scripted session, saves it, loads it and replays it, expecting the same InputState
 * after each frame. The recording and the replay run in separate worlds, so only the file carries
 * anything over. Each frame injects events, steps the world and then reads the state, and the
 * replay must be asked for its time step before that step is taken. The other tests feed in
 * damaged recordings, which must be refused with a message naming the place, and save over an
 * existing file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"

namespace {

using eng::Input;
using eng::InputRecording;
using eng::Key;

// The process id in the folder's name keeps test runs at the same time from writing to each
// other's files.
std::filesystem::path TempFile(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("crowdlock-input-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

// A scripted session: a drag with several moves, key taps, a quick tap, text, a second finger.
void Script(Input& input, int frame) {
  auto inject = input.Inject();
  const float t = static_cast<float>(frame);
  // Fractions here and in the moves make the comparison sensitive to rounding in the saved text.
  if (frame == 2) inject.PointerDown({100.25f, 400.5f});
  // At frame 3 this gives about (121.55, 390.6). The start and end frames are left out because
  // they carry the press and the release.
  if (frame > 2 && frame < 20) inject.PointerMove({100.25f + 7.1f * t, 400.5f - 3.3f * t});
  // Left is let go at frame 9 and W only at 26, so the state has to hold keys over many frames.
  if (frame == 5) inject.KeyDown(Key::W).KeyDown(Key::Left);
  if (frame == 9) inject.KeyUp(Key::Left).Text("go");
  if (frame == 11) inject.PointerDown({1, 1}, 42);  // ignored while the mouse holds
  if (frame == 20) inject.PointerUp({250, 300});
  // Pointer and key both go down and up within one frame. Nothing is held at the end of it, so a
  // recording of held state alone would lose the taps.
  if (frame == 23) inject.PointerDown({10, 10}).PointerUp({10, 10}).KeyDown(Key::Space).KeyUp(Key::Space);
  if (frame == 26) inject.KeyUp(Key::W);
}

TEST(InputReplay, RecordedStreamReplaysIdenticalPerFrameState) {
  const int frames = 30;
  std::vector<eng::InputState> recorded;
  const auto path = TempFile("session.jsonl").string();
  {
    eng::TestWorld world;
    Input& input = Input::Of(world);
    // Held when recording starts: the replay must begin holding it too, without an edge.
    input.Inject().KeyDown(Key::D);
    // This step uses up the press of D, so the recording starts with the key held and no new edge.
    world.Step(1);
    input.StartRecording({{"level", "3"}, {"seed", "7"}});
    for (int f = 0; f < frames; ++f) {
      Script(input, f);
      // Uneven real steps: a replay must give the driver the same ones back.
      world.Step(1.0f / 60.0f + 0.001f * static_cast<float>(f % 3));
      // Copied after the step, to be compared with the replay at the same frame number.
      recorded.push_back(input.State());
    }
    InputRecording recording = input.StopRecording();
    ASSERT_EQ(recording.frames.size(), static_cast<size_t>(frames));
    ASSERT_TRUE(recording.Save(path));
  }

  auto loaded = InputRecording::Load(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->meta.at("seed"), "7");

  // A new world has no D held, so the held key can only come from the recording.
  eng::TestWorld world;
  Input& input = Input::Of(world);
  input.StartReplay(*loaded);
  for (int f = 0; f < frames; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    auto dt = input.ReplayNextDeltaTime();
    ASSERT_TRUE(dt.has_value());
    // Compared exactly: the steps repeat as 1/60, 1/60 + 0.001 and 1/60 + 0.002, and must come
    // through the file without rounding.
    EXPECT_EQ(*dt, 1.0f / 60.0f + 0.001f * static_cast<float>(f % 3));
    input.Inject().PointerDown({5, 5}).KeyDown(Key::Q);  // live input is ignored meanwhile
    world.Step(*dt);
    EXPECT_EQ(input.State(), recorded[static_cast<size_t>(f)]);
  }
  // The replay ends by itself after its last recorded frame.
  EXPECT_FALSE(input.Replaying());
  // Afterwards live input counts again.
  input.Inject().KeyDown(Key::Q);
  // Q was injected on every replayed frame and ignored, so it still counts as newly pressed here.
  world.Step(1);
  EXPECT_TRUE(input.KeyPressed(Key::Q));
}

TEST(InputReplay, DamagedFilesAreRefusedWithLineAndField) {
  const std::string header =
      R"({"format":"crowdlock-input","version":1,"frames":1})"
      "\n";
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"empty", "", "no header line"},
      {"wrong format", R"({"format":"other","version":1,"frames":0})", ":1: format"},
      {"newer version", R"({"format":"crowdlock-input","version":2,"frames":0})", ":1: version"},
      {"cut off", header, "promises 1 frames, the file holds 0"},
      {"not json", header + "{dt:", ":2: not a JSON object"},
      {"nested too deep", header + std::string(100000, '[') + std::string(100000, ']'), ":2: not a JSON object (nested deeper"},
      {"negative step", header + R"({"dt":-1})", ":2: dt"},
      {"unknown key", header + R"({"dt":0.1,"e":[["key_down","Shift"]]})", ":2: e[0]: unknown key \"Shift\""},
      {"pointer without id", header + R"({"dt":0.1,"e":[["down",1,2]]})", ":2: e[0]: \"down\" needs"},
      {"unknown kind", header + R"({"dt":0.1,"e":[["jump"]]})", "unknown event kind \"jump\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture log;
    // Parses from memory; "run.jsonl" is only the name to use in messages.
    EXPECT_FALSE(InputRecording::FromJsonLines(c.text, "run.jsonl").has_value());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "run.jsonl")) << c.name;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.message)) << c.name;
  }
}

TEST(InputReplay, MissingFileIsAnErrorAndSaveReplacesWhole) {
  eng::LogCapture log;
  EXPECT_FALSE(InputRecording::Load(TempFile("absent.jsonl").string()).has_value());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "absent.jsonl: cannot open"));

  const auto path = TempFile("replace.jsonl").string();
  InputRecording first;
  // Three frames, then one under the same path: a count of 1 shows the old content is gone,
  // neither kept nor added to.
  first.frames.resize(3);
  ASSERT_TRUE(first.Save(path));
  InputRecording second;
  second.frames.resize(1);
  ASSERT_TRUE(second.Save(path));
  auto loaded = InputRecording::Load(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->frames.size(), 1u);
  // No temporary file may be left beside the saved one.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

}  // namespace
