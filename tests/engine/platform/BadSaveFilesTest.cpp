// Save and preference files damaged every way a disk, a crash or a hostile hand can damage
// them: each must be survived with a message naming the file, the backup or the defaults
// used, and the other files left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "engine/platform/DurableFile.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

std::string Nested(size_t depth) {
  return "{\"coins\":{\"type\":\"int\",\"value\":" + std::string(depth, '[') + std::string(depth, ']') + "}}";
}

std::string RandomBytes(size_t size) {
  std::mt19937 random(17);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// A valid file far over the size limit: one long string value.
std::string Huge() {
  return "{\"coins\":{\"type\":\"int\",\"value\":9},\"pad\":{\"type\":\"string\",\"value\":\"" +
         std::string(DurableFile::DefaultMaxBytes + 16, 'x') + "\"}}";
}

enum class Expect { Backup, Default };

struct Damage {
  const char* name;
  std::function<std::string(const std::string& good)> text;  // the damaged main file
  Expect recovery;
  const char* message;  // in the error, beside the file's name
};

const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }, Expect::Backup,
       "unreadable (invalid JSON"},
      {"empty", [](const std::string&) { return std::string(); }, Expect::Backup, "unreadable (empty)"},
      {"random bytes", [](const std::string&) { return RandomBytes(4096); }, Expect::Backup, "unreadable (invalid JSON"},
      {"not an object", [](const std::string&) { return std::string("[1, 2]"); }, Expect::Backup,
       "not a JSON object"},
      {"huge", [](const std::string&) { return Huge(); }, Expect::Backup, "too large"},
      {"nested 100000 deep", [](const std::string&) { return Nested(100000); }, Expect::Backup,
       "nested deeper than"},
      {"wrong types", [](const std::string&) { return std::string(R"({"coins": {"type": "string", "value": "7"}})"); },
       Expect::Default, "holds string, read as int"},
  };
  return damages;
}

// A store whose main file holds coins = 2 over a backup holding coins = 1, beside an
// untouched second file.
struct SaveFolder {
  SaveFolder() {
    SaveStore store(folder.Path());
    store.Save<int32_t>("coins", 1);
    store.Save<int32_t>("coins", 2);
    store.Save<int32_t>("gems", 30, "Other.es3");
    other = ReadText(folder.Path() / "Other.es3");
  }
  fs::path Main() const { return folder.Path() / "SaveFile.es3"; }

  TempFolder folder;
  std::string other;
};

TEST(BadSaveFiles, EachDamageIsSurvivedWithTheBackupOrTheDefaultAndNamesTheFile) {
  for (const Damage& d : Damages()) {
    SCOPED_TRACE(d.name);
    SaveFolder saves;
    const std::string damaged = d.text(ReadText(saves.Main()));
    WriteText(saves.Main(), damaged);
    LogCapture log;
    {
      SaveStore store(saves.folder.Path());
      EXPECT_EQ(store.Load<int32_t>("coins", -1), d.recovery == Expect::Backup ? 1 : -1);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "'SaveFile.es3'")) << "the message names the file";
      EXPECT_TRUE(log.Contains(LogLevel::Error, d.message));
      if (d.recovery == Expect::Backup) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "recovered its previous version"));
      }
      EXPECT_EQ(store.Load<int32_t>("gems", 0, "Other.es3"), 30);
      // The store writes on, and the refused file is kept aside for a human.
      EXPECT_TRUE(store.Save<int32_t>("stars", 4));
    }
    EXPECT_EQ(ReadText(saves.folder.Path() / "Other.es3"), saves.other) << "other data untouched";
    if (d.recovery == Expect::Backup) {
      EXPECT_EQ(ReadText(saves.folder.Path() / "SaveFile.es3.corrupt"), damaged);
    }
    LogCapture quiet;
    SaveStore reopened(saves.folder.Path());
    EXPECT_EQ(reopened.Load<int32_t>("stars", 0), 4);
    EXPECT_EQ(quiet.Count(LogLevel::Error), 0);
  }
}

TEST(BadSaveFiles, EachDamageOfThePreferencesIsSurvivedTheSameWay) {
  for (const Damage& d : Damages()) {
    SCOPED_TRACE(d.name);
    TempFolder folder;
    {
      Preferences prefs(folder.Path());
      prefs.SetInt("coins", 1);
      prefs.SetInt("coins", 2);
    }
    const fs::path file = folder.Path() / "preferences.json";
    WriteText(file, d.text(ReadText(file)));
    LogCapture log;
    Preferences prefs(folder.Path());
    EXPECT_EQ(prefs.GetInt("coins", -1), d.recovery == Expect::Backup ? 1 : -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences: "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'preferences.json'"));
    EXPECT_TRUE(prefs.SetInt("coins", 3));
    EXPECT_EQ(Preferences(folder.Path()).GetInt("coins", 0), 3);
  }
}

TEST(BadSaveFiles, ADeepFileWithADamagedBackupStartsFromDefaultsAndStaysSmall) {
  // Once accepted, this file crashed the game at its first save and grew at every rewrite.
  TempFolder folder;
  WriteText(folder.Path() / "SaveFile.es3", Nested(20000));
  WriteText(folder.Path() / "SaveFile.es3.bak", Nested(20000));
  LogCapture log;
  {
    SaveStore store(folder.Path());
    EXPECT_EQ(store.Load<int32_t>("coins", 0), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "starting from defaults"));
    EXPECT_TRUE(store.Save<int32_t>("coins", 5));
  }
  EXPECT_LT(fs::file_size(folder.Path() / "SaveFile.es3"), 100u);
}

TEST(BadSaveFiles, SavesAreWrittenCompact) {
  TempFolder folder;
  SaveStore store(folder.Path());
  store.Save<std::vector<std::string>>("names", {"a", "b"});
  EXPECT_EQ(ReadText(folder.Path() / "SaveFile.es3"), R"({"names":{"type":"list<string>","value":["a","b"]}})");
}

TEST(BadSaveFiles, TextOverTheSizeLimitIsNotWrittenAndThePreviousVersionStays) {
  TempFolder folder;
  DurableFile file(folder.Path() / "small.json", "Test", "small.json", 64);
  ASSERT_TRUE(file.Write("{}"));
  LogCapture log;
  EXPECT_FALSE(file.Write(std::string(65, ' ')));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "too large"));
  EXPECT_EQ(ReadText(folder.Path() / "small.json"), "{}");
}

TEST(JsonText, NestingIsLimitedAtTheBoundAndNowhereElse) {
  struct Row {
    std::string text;
    bool accepted;
    const char* error;
  };
  const auto arrays = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  const Row rows[] = {
      {arrays(MaxJsonDepth), true, ""},
      {arrays(MaxJsonDepth + 1), false, "nested deeper than 256 levels"},
      {"{\"a\":" + arrays(MaxJsonDepth - 1) + "}", true, ""},
      {"{\"a\":" + arrays(MaxJsonDepth) + "}", false, "nested deeper than 256 levels"},
      {"[" + arrays(MaxJsonDepth) + ", 1", false, "invalid JSON"},  // broken after the deep part
      {" \n\t", false, "empty"},
      {"{\"a\": 1,}", false, "invalid JSON"},
      {"\"text\"", true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text.substr(0, 40));
    std::string error;
    std::optional<nlohmann::json> parsed = ParseJsonText(row.text, error);
    EXPECT_EQ(parsed.has_value(), row.accepted);
    EXPECT_NE(error.find(row.error), std::string::npos) << error;
  }
  std::string error;
  EXPECT_TRUE(ParseJsonText("{\"a\": 1 /* note */}", error, JsonComments::Allowed));
  EXPECT_FALSE(ParseJsonText("{\"a\": 1 /* note */}", error, JsonComments::Refused));
}

}  // namespace
}  // namespace eng
