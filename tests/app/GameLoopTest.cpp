#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameLoop.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SaveStore.h"
#include "game/core/SessionManager.h"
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

}  // namespace
