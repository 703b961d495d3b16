/*
 * Checks that stored values reach the disk and come back, and that a wrong kind of read or a
 * damaged file ends in a default or a backup. Each test has a TempFolder of its own, and a restart
 * is played by building a second Preferences on the same path. Log captures are opened just before
 * the step whose error is expected.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(Preferences, ValuesRoundTripThroughItsOwnFile) {
  TempFolder folder;
  {
    Preferences prefs(folder.Path());
    EXPECT_TRUE(prefs.SetInt("LoseStreakCounter", 3));
    EXPECT_TRUE(prefs.SetFloat("volume", 0.75f));
    EXPECT_TRUE(prefs.SetString("language", "ru"));
  }
  EXPECT_TRUE(fs::exists(folder.Path() / "preferences.json"));
  Preferences prefs(folder.Path());
  EXPECT_EQ(prefs.GetInt("LoseStreakCounter"), 3);
  // 0.75 is exact in binary, so plain equality holds after the trip through text.
  EXPECT_EQ(prefs.GetFloat("volume"), 0.75f);
  EXPECT_EQ(prefs.GetString("language"), "ru");
  EXPECT_EQ(prefs.GetInt("absent", -1), -1);
  EXPECT_EQ(prefs.GetString("absent", "en"), "en");
}

TEST(Preferences, AKeyReadAsAnotherKindAnswersTheDefault) {
  TempFolder folder;
  Preferences prefs(folder.Path());
  prefs.SetFloat("example_progress_controller", 0.5f);
  LogCapture log;
  EXPECT_EQ(prefs.GetInt("example_progress_controller", 7), 7);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences: 'example_progress_controller'"));
}

TEST(Preferences, DeleteKeyAndDeleteAll) {
  TempFolder folder;
  Preferences prefs(folder.Path());
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  // A second write to the same key leaves a backup behind, which DeleteAll has to remove too for
  // the folder to be empty.
  prefs.SetInt("b", 3);
  EXPECT_TRUE(prefs.DeleteKey("a"));
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_TRUE(prefs.DeleteAll());
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_TRUE(fs::is_empty(folder.Path()));
  Preferences reopened(folder.Path());
  EXPECT_EQ(reopened.GetInt("b", 0), 0);
}

TEST(Preferences, TruncatedFileIsRecoveredFromItsBackup) {
  TempFolder folder;
  {
    Preferences prefs(folder.Path());
    prefs.SetInt("LoseStreakCounter", 1);
    prefs.SetInt("LoseStreakCounter", 2);
  }
  const fs::path file = folder.Path() / "preferences.json";
  // Three bytes are too few to parse. The backup holds the state before the last write, so the
  // counter comes back as 1 and the 2 is lost.
  fs::resize_file(file, 3);
  LogCapture log;
  Preferences prefs(folder.Path());
  EXPECT_EQ(prefs.GetInt("LoseStreakCounter"), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences: 'preferences.json' is unreadable"));
}

TEST(Preferences, SharedPreferencesLiveInTheDataFolder) {
  TempFolder folder;
  DataFolder::SetOverride(folder.Path());
  EXPECT_TRUE(Preferences::Shared().SetInt("x", 1));
  EXPECT_EQ(Preferences::Shared().FilePath(), folder.Path() / "preferences.json");
  EXPECT_TRUE(fs::exists(folder.Path() / "preferences.json"));
  // Later tests in this process must not be sent to this folder.
  DataFolder::ClearOverride();
}

}  // namespace
}  // namespace eng
