/*
 * Exercises SaveStore against real files in throwaway folders. A typical test saves through one
 * store, opens a second store on the same folder and loads from that, so the answer has to come
 * from disk and not from the first store's memory. Other tests write or damage the files directly
 * and check both the value returned and what was logged. A LogCapture is created just before the
 * calls it judges, since its counts cover what is logged while it exists. Saves reach the disk at
 * once unless a batch is open, which lets a test inspect files while the store is still alive.
 */
#include "engine/platform/SaveStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// One value saved by one store and read back by a fresh store on the same folder, so the
// value has been through the file.
struct RoundTrip {
  std::string name;
  std::function<bool(SaveStore&)> save;
  std::function<void(SaveStore&)> expect;
};

// Both lambdas capture by copy, so the case stays usable after this call returns. The default must
// differ from the value: if they were equal, a load that failed and fell back to the default would
// pass. Names must be unique too, because the cases share one file and a repeated name would
// overwrite the earlier value before it is read.
template <class T>
RoundTrip Case(std::string name, T value, T otherDefault) {
  return {name, [=](SaveStore& s) { return s.Save(name, value, "Cases.es3"); },
          [=](SaveStore& s) {
            T loaded = s.Load<T>(name, otherDefault, "Cases.es3");
            // NaN is unequal to itself, so EXPECT_EQ would fail even for a correct load. The
            // constexpr branch keeps std::isnan from being compiled for types that it does not
            // accept, such as strings and vectors.
            if constexpr (std::is_same_v<T, float>) {
              if (std::isnan(value)) {
                EXPECT_TRUE(std::isnan(loaded)) << name;
                return;
              }
            }
            EXPECT_EQ(loaded, value) << name;
          }};
}

TEST(SaveStore, EveryValueTypeRoundTripsThroughTheFile) {
  using StrList = std::vector<std::string>;
  // The values sit where a text format tends to lose something: both ends of the int32 range,
  // 0.1f, which has no exact binary form and needs enough digits to come back identical, and NaN
  // and infinity, which JSON numbers cannot express. Lists and maps include empty inner
  // containers, which must come back empty and not vanish.
  const std::vector<RoundTrip> cases = {
      Case<int32_t>("int", 5, 0),
      Case<int32_t>("int_min", std::numeric_limits<int32_t>::min(), 0),
      Case<int32_t>("int_max", std::numeric_limits<int32_t>::max(), 0),
      Case("bool_true", true, false),
      Case("bool_false", false, true),
      Case("float", 3.25f, 0.0f),
      Case("float_inexact", 0.1f, 0.0f),
      Case("float_negative_zero_and_tiny", -1.0e-38f, 0.0f),
      Case("float_nan", std::numeric_limits<float>::quiet_NaN(), 0.0f),
      Case("float_inf", -std::numeric_limits<float>::infinity(), 0.0f),
      Case<std::string>("string", "Bob", "x"),
      Case<std::string>("string_empty", "", "x"),
      Case<std::string>("string_unicode_and_escapes", "Привет \"мир\"\n\ttab\\", "x"),
      Case("datetime", DateTime{2024, 2, 29, 23, 59, 58}, DateTime{}),
      Case("datetime_min", DateTime::Min(), DateTime::Max()),
      Case("list_int", std::vector<int32_t>{3, -1, 0}, std::vector<int32_t>{9}),
      Case("list_empty", std::vector<int32_t>{}, std::vector<int32_t>{9}),
      Case("list_bool", std::vector<bool>{true, false, true}, std::vector<bool>{}),
      Case("list_string", StrList{"a", "", "в"}, StrList{}),
      Case("list_datetime", std::vector<DateTime>{{2020, 1, 2, 3, 4, 5}, DateTime::Max()},
           std::vector<DateTime>{}),
      Case("list_of_lists", std::vector<std::vector<int32_t>>{{1}, {}, {2, 3}},
           std::vector<std::vector<int32_t>>{}),
      Case("map_int", std::map<std::string, int32_t>{{"Moneys", 2}, {"Speed", 0}},
           std::map<std::string, int32_t>{}),
      Case("map_of_lists", std::map<std::string, StrList>{{"default", {"skin_a", "skin_b"}}, {"e", {}}},
           std::map<std::string, StrList>{}),
      Case("map_datetime", std::map<std::string, DateTime>{{"last", {2023, 12, 31, 0, 0, 0}}},
           std::map<std::string, DateTime>{}),
      Case("record", json{{"current", 2}, {"target", 5}, {"done", false}, {"tags", {"a"}}}, json::object()),
      Case("map_of_records", std::map<std::string, json>{{"Example/Mission1", {{"current", 1}}}},
           std::map<std::string, json>{}),
  };
  TempFolder folder;
  {
    // The inner scope destroys the writer before the reader opens the folder, so nothing can be
    // handed over in memory.
    SaveStore writer(folder.Path());
    for (const RoundTrip& c : cases) EXPECT_TRUE(c.save(writer)) << c.name;
  }
  SaveStore reader(folder.Path());
  LogCapture log;
  for (const RoundTrip& c : cases) c.expect(reader);
  // A type mismatch or a malformed entry is logged as an error, so zero errors shows that no load
  // fell back to its default.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(SaveStore, StringLiteralsAreSavedAndReadAsStrings) {
  TempFolder folder;
  SaveStore store(folder.Path());
  ASSERT_TRUE(store.Save("name", "Player"));
  // A literal is a char array that decays to a pointer, and a pointer converts implicitly to bool.
  // The stored type proves that the text overload was chosen.
  EXPECT_EQ(store.TypeOf("name"), "string");
  EXPECT_EQ(store.Load("name", "nobody"), "Player");
  EXPECT_EQ(store.Load("absent", "nobody"), "nobody");
}

TEST(SaveStore, EveryAbsentKeyAnswersTheDefaultWithoutErrorsOrFiles) {
  TempFolder folder;
  SaveStore store(folder.Path());
  // Gives the default file some content, so the loop covers two situations: a file that exists but
  // lacks the key, and a file that was never written.
  store.Save<int32_t>("present", 1);
  LogCapture log;
  for (std::string_view file : {SaveStore::DefaultFile, std::string_view("Never.es3")}) {
    SCOPED_TRACE(std::string(file));
    EXPECT_EQ(store.Load<int32_t>("coins", 7, file), 7);
    EXPECT_EQ(store.Load<bool>("flag", true, file), true);
    EXPECT_EQ(store.Load<float>("volume", 0.5f, file), 0.5f);
    EXPECT_EQ(store.Load<std::string>("name", "anon", file), "anon");
    EXPECT_EQ(store.Load<DateTime>("when", DateTime::Min(), file), DateTime::Min());
    EXPECT_EQ(store.Load<std::vector<std::string>>("skins", {"x"}, file), std::vector<std::string>{"x"});
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((store.Load<std::map<std::string, int32_t>>("levels", {}, file).empty()));
    EXPECT_EQ(store.Load<json>("record", json{{"a", 1}}, file), (json{{"a", 1}}));
    EXPECT_FALSE(store.HasKey("coins", file));
  }
  // Absence is a normal state, as on a first run, so it must be silent at both levels.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  // Loading must not create the file it looked for.
  EXPECT_FALSE(fs::exists(folder.Path() / "Never.es3"));
}

TEST(SaveStore, AValueOfAnotherTypeAnswersTheDefaultAndNamesKeyAndFile) {
  TempFolder folder;
  SaveStore store(folder.Path());
  store.Save<std::string>("coins", "five", "Wallet.es3");
  store.Save<int32_t>("level", 3, "Wallet.es3");
  LogCapture log;
  // The default 11 can come neither from the stored text nor from zero initialisation, so getting
  // it back proves the fallback was taken.
  EXPECT_EQ(store.Load<int32_t>("coins", 11, "Wallet.es3"), 11);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'coins' in 'Wallet.es3' holds string, read as int"));
  // Kinds are not converted: an int read as a float or a list is a mismatch too.
  EXPECT_EQ(store.Load<float>("level", 1.5f, "Wallet.es3"), 1.5f);
  EXPECT_EQ(store.Load<std::vector<int32_t>>("level", {}, "Wallet.es3"), std::vector<int32_t>{});
  // One error for each mismatched read so far: coins as int, level as float, level as a list.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  // The stored value is untouched by the failed reads.
  EXPECT_EQ(store.Load<int32_t>("level", 0, "Wallet.es3"), 3);
}

TEST(SaveStore, MalformedEntriesInAFileAnswerTheDefault) {
  // One row replaces only the "coins" entry inside a file that is otherwise valid JSON, so the
  // damage is to a single entry and not to the file.
  struct Bad {
    const char* entry;
    const char* message;
  };
  // The first four rows break the shape of the entry: not an object, no type, a type that is not
  // text, no value. The last three have the right shape but a value that is no int32: text,
  // 5000000000, which is above the maximum of 2147483647, and a fraction.
  const Bad cases[] = {
      {R"(5)", "is malformed"},
      {R"({"value": 5})", "is malformed"},
      {R"({"type": 3, "value": 5})", "is malformed"},
      {R"({"type": "int"})", "is malformed"},
      {R"({"type": "int", "value": "5"})", "not a valid int"},
      {R"({"type": "int", "value": 5000000000})", "not a valid int"},
      {R"({"type": "int", "value": 2.5})", "not a valid int"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.entry);
    TempFolder folder;
    WriteText(folder.Path() / "SaveFile.es3",
              std::string(R"({"coins": )") + c.entry + R"(, "ok": {"type": "int", "value": 1}})");
    SaveStore store(folder.Path());
    LogCapture log;
    EXPECT_EQ(store.Load<int32_t>("coins", 42), 42);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'coins' in 'SaveFile.es3'"));
    // A bad entry must not take its neighbours with it: "ok" in the same file still loads.
    EXPECT_EQ(store.Load<int32_t>("ok", 0), 1);
  }
}

// 2023 is not a leap year, so 29 February has the right pattern but names no real day. Checking
// digits and separators alone would let it through.
TEST(SaveStore, MalformedDatesAreNotReadAsDates) {
  TempFolder folder;
  WriteText(folder.Path() / "SaveFile.es3",
            R"({"when": {"type": "datetime", "value": "2023-02-29T10:00:00"}})");
  SaveStore store(folder.Path());
  LogCapture log;
  EXPECT_EQ(store.Load<DateTime>("when", DateTime::Min()), DateTime::Min());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not a valid datetime"));
}

TEST(SaveStore, FileIsJsonWithTypedEntriesAndIsoDates) {
  TempFolder folder;
  SaveStore store(folder.Path());
  store.Save("last_receive_income_time", DateTime{2024, 5, 1, 13, 45, 7});
  store.Save<int32_t>("coins", 5);
  // The store is still open here, so this also shows that a save outside a batch is on disk when
  // it returns.
  const json file = json::parse(ReadText(folder.Path() / "SaveFile.es3"));
  // The whole entry is compared, so an additional field would fail the test as well as a wrong
  // one.
  EXPECT_EQ(file["coins"], (json{{"type", "int"}, {"value", 5}}));
  EXPECT_EQ(file["last_receive_income_time"],
            (json{{"type", "datetime"}, {"value", "2024-05-01T13:45:07"}}));
}

TEST(SaveStore, CyrillicFileNameIsStoredUnderExactlyItsUtf8Name) {
  const std::string name = "\xD0\xA1urrenciesData.es3";  // CYRILLIC CAPITAL LETTER ES, then Latin
  // Comparing the escaped bytes with the typed letter checks that the compiler kept the source
  // text as UTF-8. The first letter only looks like a Latin C.
  ASSERT_EQ(name, "Сurrencies" "Data.es3");
  ASSERT_EQ(name.size(), 19u);  // 18 letters; the first takes two bytes
  TempFolder folder;
  {
    SaveStore store(folder.Path());
    ASSERT_TRUE(store.Save<int32_t>("CURRENCY_MAIN", 250, name));
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) names.push_back(entry.path().filename().string());
  // The listing must hold exactly this one name: no re-encoded variant, no leftover temporary
  // file, and no backup, since there was a single write.
  EXPECT_EQ(names, std::vector<std::string>{name});
  // The Latin look-alike is another file.
  SaveStore store(folder.Path());
  EXPECT_EQ(store.Load<int32_t>("CURRENCY_MAIN", 0, "CurrenciesData.es3"), 0);
  EXPECT_EQ(store.Load<int32_t>("CURRENCY_MAIN", 0, name), 250);
}

TEST(SaveStore, FileNamesThatAreNotPlainNamesAreRefused) {
  TempFolder folder;
  // The store works one level below the temporary folder, so a name that climbed out with "../"
  // would land where the test can see it and where cleanup still removes it.
  const fs::path inner = folder.Path() / "saves";
  fs::create_directories(inner);
  SaveStore store(inner);
  // Besides paths, the list holds names ending in .bak, .tmp and .corrupt. The store uses these
  // suffixes for its own companion files, so accepting them would let a caller overwrite another
  // file's backup.
  for (const char* bad : {"../escape.es3", "..", ".", "", "a/b.es3", "/tmp/abs.es3", "a\\b.es3",
                          "x..y", "SaveFile.es3.bak", "SaveFile.es3.tmp", "x.corrupt"}) {
    SCOPED_TRACE(bad);
    LogCapture log;
    EXPECT_FALSE(store.Save<int32_t>("coins", 1, bad));
    // The refused save must not linger in memory either: the load answers its default 9, not the 1
    // just passed in.
    EXPECT_EQ(store.Load<int32_t>("coins", 9, bad), 9);
    EXPECT_FALSE(store.DeleteFile(bad));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a plain file name"));
  }
  EXPECT_TRUE(fs::is_empty(inner));
  EXPECT_FALSE(fs::exists(folder.Path() / "escape.es3"));
}

TEST(SaveStore, EveryWriteKeepsThePreviousVersionAsBackup) {
  TempFolder folder;
  SaveStore store(folder.Path());
  store.Save<int32_t>("coins", 1);
  // The first write has no earlier version to keep, so no backup appears until the second.
  EXPECT_FALSE(fs::exists(folder.Path() / "SaveFile.es3.bak"));
  store.Save<int32_t>("coins", 2);
  // After saving 1 and then 2, the backup holds 1 and the file holds 2: the backup is exactly one
  // write behind.
  EXPECT_EQ(json::parse(ReadText(folder.Path() / "SaveFile.es3.bak"))["coins"]["value"], 1);
  EXPECT_EQ(json::parse(ReadText(folder.Path() / "SaveFile.es3"))["coins"]["value"], 2);
  EXPECT_FALSE(fs::exists(folder.Path() / "SaveFile.es3.tmp"));
}

// Crash safety. Each case starts from a file written twice (coins 5, then 6), so the file
// holds 6 and its backup 5, then damages the files as a crash or a bad disk would.
class SaveStoreCrash : public ::testing::Test {
 public:
  // Clears the folder first because a test may call this again between cases, when backups and
  // set-aside damaged files from the previous case would still be there. The local store is gone
  // when this returns, so tests open their own on the files as they then stand.
  void SetUp() override {
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry.path());
    SaveStore store(folder.Path());
    store.Save<int32_t>("coins", 5);
    store.Save<int32_t>("coins", 6);
  }
  fs::path Main() const { return folder.Path() / "SaveFile.es3"; }
  fs::path Backup() const { return folder.Path() / "SaveFile.es3.bak"; }
  // Half of a JSON object has lost its closing brace, so the result cannot parse.
  void Truncate(const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }

  TempFolder folder;
};

TEST_F(SaveStoreCrash, WriteInterruptedBeforeTheRenameKeepsTheOldValue) {
  // The crash left a complete-looking temporary file and no rename.
  WriteText(folder.Path() / "SaveFile.es3.tmp", R"({"coins": {"type": "int", "value": 99}})");
  LogCapture log;
  // Opened after the capture, so anything logged during construction is counted too.
  SaveStore store(folder.Path());
  // 99 sits in a temporary file that parses perfectly, yet it must not be used: only the rename
  // makes a write count.
  EXPECT_EQ(store.Load<int32_t>("coins", 0), 6);
  EXPECT_FALSE(fs::exists(folder.Path() / "SaveFile.es3.tmp"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "unfinished write"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SaveStoreCrash, TruncatedFileIsRecoveredFromItsBackup) {
  Truncate(Main());
  // Kept to compare with the copy that the store sets aside later.
  const std::string damaged = ReadText(Main());
  {
    LogCapture log;
    SaveStore store(folder.Path());
    // The backup is one write behind, so recovery gives 5 and the newer 6 is lost.
    EXPECT_EQ(store.Load<int32_t>("coins", 0), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'SaveFile.es3' is unreadable"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "recovered its previous version"));
    // The next write must not rotate the damaged file into the backup.
    EXPECT_TRUE(store.Save<int32_t>("gems", 1));
  }
  // Still 5 after the save of gems. Had the damaged text been moved into the backup, this parse
  // would throw.
  EXPECT_EQ(json::parse(ReadText(Backup()))["coins"]["value"], 5);
  // The unreadable bytes are preserved unchanged under another name and not discarded.
  EXPECT_EQ(ReadText(folder.Path() / "SaveFile.es3.corrupt"), damaged);
  SaveStore again(folder.Path());
  LogCapture quiet;
  // The save of gems wrote the recovered coins along with it, so the main file is whole again and
  // the next store loads it without complaint.
  EXPECT_EQ(again.Load<int32_t>("coins", 0), 5);
  EXPECT_EQ(again.Load<int32_t>("gems", 0), 1);
  EXPECT_EQ(quiet.Count(LogLevel::Error), 0);
}

TEST_F(SaveStoreCrash, DamagedFileAndBackupStartFromDefaultsWithAnError) {
  struct Damage {
    const char* name;
    // Takes the fixture as a parameter so that the lambdas in the table need no captures.
    std::function<void(SaveStoreCrash&)> apply;
  };
  // The "not objects" row is valid JSON whose top level is an array or a number, so a parser
  // accepts it and the store itself has to reject it.
  const Damage damages[] = {
      {"both truncated", [](SaveStoreCrash& t) { t.Truncate(t.Main()); t.Truncate(t.Backup()); }},
      {"both empty", [](SaveStoreCrash& t) { WriteText(t.Main(), ""); WriteText(t.Backup(), ""); }},
      {"not objects", [](SaveStoreCrash& t) { WriteText(t.Main(), "[1]"); WriteText(t.Backup(), "7"); }},
      {"file gone, backup garbage", [](SaveStoreCrash& t) { fs::remove(t.Main()); WriteText(t.Backup(), "{"); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    // The framework calls this once per test, but each row needs an undamaged pair of files to
    // start from.
    SetUp();
    d.apply(*this);
    LogCapture log;
    SaveStore store(folder.Path());
    // Neither 6 from the file nor 5 from the backup may surface; the caller's default is all that
    // is left.
    EXPECT_EQ(store.Load<int32_t>("coins", 0), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'SaveFile.es3'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "starting from defaults"));
    // The store goes on working.
    EXPECT_TRUE(store.Save<int32_t>("coins", 3));
    SaveStore after(folder.Path());
    EXPECT_EQ(after.Load<int32_t>("coins", 0), 3);
  }
}

TEST_F(SaveStoreCrash, MissingFileIsRecoveredFromItsBackupWithAWarning) {
  fs::remove(Main());
  LogCapture log;
  SaveStore store(folder.Path());
  EXPECT_EQ(store.Load<int32_t>("coins", 0), 5);
  // A missing file is reported as a warning, while an unreadable one is an error.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'SaveFile.es3' is missing"));
}

TEST(SaveStore, AFailedWriteIsReportedKeptAndWrittenByFlush) {
  TempFolder folder;
  const fs::path savesPath = folder.Path() / "saves";
  // A regular file occupying the path makes creating the folder fail even for a root user, whom
  // permission bits would not stop.
  WriteText(savesPath, "a file where the folder should be");
  SaveStore store(savesPath);
  LogCapture log;
  // False means "not on disk", not "forgotten": the value stays in memory and is pending.
  EXPECT_FALSE(store.Save<int32_t>("coins", 40));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create the save folder"));
  EXPECT_FALSE(store.Save<int32_t>("gems", 2));
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a folder that cannot be made is reported once";
  // Not lost: the store still answers it, and writes it once the disk allows.
  EXPECT_EQ(store.Load<int32_t>("coins", 0), 40);
  // The obstacle is still there, so this flush fails as well and must leave both values pending
  // for the next one.
  EXPECT_FALSE(store.Flush());
  fs::remove(savesPath);
  fs::create_directories(savesPath);
  EXPECT_TRUE(store.Flush());
  SaveStore reader(savesPath);
  // Both saves that returned false are in the file, written by the single successful flush.
  EXPECT_EQ(reader.Load<int32_t>("coins", 0), 40);
  EXPECT_EQ(reader.Load<int32_t>("gems", 0), 2);
}

TEST(SaveStore, TextThatIsNotUtf8IsRefusedAndTheFileStaysWritable) {
  TempFolder folder;
  SaveStore store(folder.Path());
  LogCapture log;
  // The bytes FF and FE never occur in UTF-8. The next line tests a key instead of a value: C3
  // opens a two-byte sequence that has no second byte.
  EXPECT_FALSE(store.Save<std::string>("name", "\xff\xfe"));
  EXPECT_FALSE(store.Save<int32_t>("\xc3", 1));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not UTF-8"));
  // Refused text must not stay in memory, because it would be part of what the next save has to
  // serialise.
  EXPECT_FALSE(store.HasKey("name"));
  EXPECT_TRUE(store.Save<int32_t>("coins", 2));
  SaveStore reader(folder.Path());
  EXPECT_EQ(reader.Load<int32_t>("coins", 0), 2);
}

TEST(SaveStore, BatchWritesEachFileOnceWhenItCloses) {
  TempFolder folder;
  SaveStore store(folder.Path());
  {
    SaveStore::Batch batch(store);
    // Inside a batch a save returns true once the value is accepted, before anything is on disk.
    EXPECT_TRUE(store.Save<int32_t>("a", 1));
    {
      SaveStore::Batch inner(store);
      EXPECT_TRUE(store.Save<int32_t>("b", 2, "Other.es3"));
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "Other.es3"));  // the outer batch is still open
    // Loads see pending values, so code inside a batch can read back what it has just saved.
    EXPECT_EQ(store.Load<int32_t>("a", 0), 1);
    EXPECT_FALSE(fs::exists(folder.Path() / "SaveFile.es3"));
  }
  EXPECT_FALSE(fs::exists(folder.Path() / "SaveFile.es3.bak"));  // one write, nothing to back up
  SaveStore reader(folder.Path());
  EXPECT_EQ(reader.Load<int32_t>("a", 0), 1);
  EXPECT_EQ(reader.Load<int32_t>("b", 0, "Other.es3"), 2);
}

TEST(SaveStore, PendingWritesAreWrittenWhenTheStoreCloses) {
  TempFolder folder;
  {
    SaveStore store(folder.Path());
    // No matching end call follows: the store's destructor has to write what is pending even
    // though the batch is still open.
    store.BeginBatch();
    store.Save<int32_t>("coins", 8);
  }
  SaveStore reader(folder.Path());
  EXPECT_EQ(reader.Load<int32_t>("coins", 0), 8);
}

TEST(SaveStore, DeletingKeysFilesAndEverything) {
  TempFolder folder;
  const std::string currencies = "\xD0\xA1urrenciesData.es3";
  {
    SaveStore store(folder.Path());
    store.Save<int32_t>("coins", 1);
    store.Save<int32_t>("gems", 2);
    store.Save<int32_t>("coins", 3);  // leaves a backup
    store.Save<int32_t>("CURRENCY_MAIN", 4, currencies);
    store.Save<int32_t>("idle_level_Speed", 2, "IdleData.es3");

    // The result tells whether the key was there, so deleting it a second time gives false.
    EXPECT_TRUE(store.DeleteKey("gems"));
    EXPECT_FALSE(store.DeleteKey("gems"));
    EXPECT_FALSE(store.HasKey("gems"));
    EXPECT_TRUE(store.HasFile("IdleData.es3"));
    EXPECT_TRUE(store.DeleteFile("IdleData.es3"));
    EXPECT_FALSE(store.HasFile("IdleData.es3"));
    EXPECT_EQ(store.Load<int32_t>("idle_level_Speed", 0, "IdleData.es3"), 0);
  }
  {
    SaveStore store(folder.Path());
    // A fresh store shows that the deletion reached the disk, and that the older backup, which may
    // still hold the key, does not bring it back.
    EXPECT_FALSE(store.HasKey("gems"));
    EXPECT_EQ(store.Load<int32_t>("coins", 0), 3);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"coins"});
    // This store has not been asked about the currencies file, so DeleteAll has to cover more than
    // the files used through it.
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_EQ(store.Load<int32_t>("coins", 0), 0);
    EXPECT_EQ(store.Load<int32_t>("CURRENCY_MAIN", 0, currencies), 0);
  }
  // Backups go too, so nothing comes back from them.
  EXPECT_TRUE(fs::is_empty(folder.Path()));
  SaveStore store(folder.Path());
  EXPECT_FALSE(store.HasKey("coins"));
}

TEST(SaveStore, SharedStoreLivesInTheDataFolderAndFollowsItsChanges) {
  TempFolder first;
  TempFolder second;
  // The override is global state that would leak into later tests. The checks here are EXPECT and
  // not ASSERT, so a failure still reaches ClearOverride at the end.
  DataFolder::SetOverride(first.Path());
  EXPECT_TRUE(SaveStore::Shared().Save<int32_t>("coins", 1));
  EXPECT_TRUE(fs::exists(first.Path() / "saves" / "SaveFile.es3"));
  DataFolder::SetOverride(second.Path());
  // Values of the first folder must not follow the store to the second; the third switch then
  // shows that they were left in place.
  EXPECT_EQ(SaveStore::Shared().Load<int32_t>("coins", 0), 0);
  DataFolder::SetOverride(first.Path());
  EXPECT_EQ(SaveStore::Shared().Load<int32_t>("coins", 0), 1);
  DataFolder::ClearOverride();
}

TEST(SaveStore, SharedStoreOnAnUnusableDataFolderKeepsValuesInMemoryQuietly) {
  TempFolder root;
  WriteText(root.Path() / "a-file", "");
  // The path runs through a regular file, so no folder can be created there.
  DataFolder::SetOverride(root.Path() / "a-file" / "data");
  LogCapture log;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(SaveStore::Shared().Save<int32_t>("coins", i));
  // The last of the five failed saves wrote 4, and later values replace earlier ones in memory.
  // The default is -1 so that it cannot be mistaken for one of them.
  EXPECT_EQ(SaveStore::Shared().Load<int32_t>("coins", -1), 4);
  EXPECT_FALSE(SaveStore::Shared().Flush());
  // Only the data folder's own report.
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 1);
  DataFolder::ClearOverride();
}

}  // namespace
}  // namespace eng
