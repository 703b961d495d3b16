#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameLoop.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SaveStore.h"
#include "game/core/SessionManager.h"
#include "game/services/SoundManager.h"
#include "tests/engine/audio/WavRead.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

// The whole game run in this process, as the binary runs it, on a fresh data folder.
struct GameRun : ::testing::Test {
  ~GameRun() override { eng::DataFolder::ClearOverride(); }

  int Run(app::Options o) {
    o.dataDir = folder.Path().string();
    return app::RunGame(o);
  }
  // Read back from the disk, not from the running store's memory.
  float SavedPlayTime() {
    eng::SaveStore saved(folder.Path() / "saves");
    return saved.Load<float>(game::SessionManager::IngameTimeSecondsKey, -1.0f);
  }

  eng::testing::TempFolder folder;
};

TEST_F(GameRun, TheEndOfAHeadlessRunSavesThePlayTime) {
  app::Options o;
  o.headless = true;
  o.frames = 120;
  ASSERT_EQ(Run(o), 0);
  // Two seconds of frames at the fixed headless step.
  EXPECT_NEAR(SavedPlayTime(), 2.0f, 0.05f);
  // The total runs over launches.
  ASSERT_EQ(Run(o), 0);
  EXPECT_NEAR(SavedPlayTime(), 4.0f, 0.05f);
}

TEST_F(GameRun, TheEndOfAnAutoplayedRunSavesThePlayTime) {
  app::Options o;
  o.headless = true;
  o.autoplay = true;
  o.levels = 1;
  ASSERT_EQ(Run(o), 0);
  // At least the level's own six seconds of play.
  EXPECT_GT(SavedPlayTime(), 6.0f);
}

TEST_F(GameRun, AnAutoplayedRunCanBeHeardInItsCapture) {
  app::Options o;
  o.headless = true;
  o.autoplay = true;
  o.levels = 3;
  o.audioCapture = (folder.Path() / "run.wav").string();
  ASSERT_EQ(Run(o), 0);
  audiotest::WavData wav = audiotest::ReadWav(*o.audioCapture);
  ASSERT_TRUE(wav.ok) << wav.problem;
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.rate, 48000);
  // Three levels of six seconds or more, heard from the first second on.
  ASSERT_GT(wav.Frames(), 18u * 48000u);
  EXPECT_GT(wav.Rms(0, 48000), 0.02);
  EXPECT_GT(wav.Rms(), 0.02);
}

TEST_F(GameRun, TheSavedSwitchesSilenceTheCapture) {
  struct Case {
    const char* what;
    bool music, effects, heard;
  } cases[] = {{"effects off", true, false, true}, {"both off", false, false, false}};
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A player's data folder of its own per case, its switches saved by an earlier launch.
    const auto data = folder.Path() / ("player" + std::to_string(++run));
    {
      eng::SaveStore saves(data / "saves");
      saves.Save<bool>(game::SoundManager::IsAudioEnabledKey, c.music);
      saves.Save<bool>(game::SoundManager::IsSfxEnabledKey, c.effects);
      saves.Flush();
    }
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.levels = 1;
    o.audioCapture = (data / "run.wav").string();
    o.dataDir = data.string();
    ASSERT_EQ(app::RunGame(o), 0);
    audiotest::WavData wav = audiotest::ReadWav(*o.audioCapture);
    ASSERT_TRUE(wav.ok) << wav.problem;
    EXPECT_EQ(wav.Peak() > 0.0, c.heard);
  }
}

TEST_F(GameRun, ACaptureFileThatCannotBeMadeStopsTheRunWithTheReason) {
  app::Options o;
  o.headless = true;
  o.frames = 10;
  o.audioCapture = (folder.Path() / "no-such-folder" / "run.wav").string();
  EXPECT_EQ(Run(o), 1);
}

}  // namespace
