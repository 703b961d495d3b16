/*
 * Follows localized text from the raw table to the label on screen. Tab-separated lines are parsed
 * into a map from key to value, a manager picks one table by the device language, and labels look
 * their keys up in it and read again when it reloads. Most of the fixture's tests write small
 * tables into a scratch folder and then start a manager over them; the later ones clear that path
 * to read the shipped tables. The language override is set apart from the manager, so a test that
 * changes it while a manager runs has to call Reload before the new words appear.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/levels/common/CommonLocationProgressUi.h"
#include "game/services/LocalizationManager.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextCase.h"
#include "game/ui/UiTexts.h"
#include "game/ui/UiWidgets.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(LocalizationTable, LinesKeysAndEscapes) {
  struct Case {
    const char* what;
    std::string text;
    LocalizationTable expected;
  };
  // The odd inputs matter most here. A line counts only with exactly one tab, so "play\tPlay\tnow"
  // is dropped whole. Escapes are read left to right in pairs: in x\\n the two backslashes become
  // one and the n stays a letter, not a line break. The byte-order mark is its own literal because
  // in "\xBFa" the a would be taken as another hex digit.
  const Case cases[] = {
      {"one entry", "play\tPlay", {{"play", "Play"}}},
      {"two tabs are ignored", "play\tPlay\tnow\nstart\tStart", {{"start", "Start"}}},
      {"no tab is ignored", "just words\nstart\tStart\n", {{"start", "Start"}}},
      {"windows line ends", "a\tA\r\nb\tB\r\n", {{"a", "A"}, {"b", "B"}}},
      {"a later line wins", "a\tfirst\na\tsecond", {{"a", "second"}}},
      {"an empty value is a value", "a\t", {{"a", ""}}},
      {"byte-order mark", "\xEF\xBB\xBF" "a\tA", {{"a", "A"}}},
      {"backslash-n is a line break", "a\tone\\ntwo", {{"a", "one\ntwo"}}},
      {"escaped backslash and tab", "a\tx\\\\n\\ty", {{"a", "x\\n\ty"}}},
      {"unicode escape", "a\t\\u041F\\u0418", {{"a", "ПИ"}}},
      {"unknown or cut escapes stay", "a\t\\q \\u12 \\", {{"a", "\\q \\u12 \\"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLocalizationTable(c.text), c.expected) << c.what;
}

TEST(LocalizationCase, UpperAndLowerBeyondAscii) {
  struct Case {
    std::string text;
    CaseType caseType;
    std::string expected;
  };
  // Case changes work on whole letters, not bytes, and mostly keep one letter for one letter: ß
  // stays as it is and İ becomes a plain i. Text inside angle brackets is markup and keeps its
  // case both ways, so a tag still reads as a tag. A byte that is not UTF-8 comes out as the
  // replacement character U+FFFD.
  const Case cases[] = {
      {"Play", CaseType::Upper, "PLAY"},
      {"Play", CaseType::Lower, "play"},
      {"Play", CaseType::Original, "Play"},
      {"Señor Müller, ça va", CaseType::Upper, "SEÑOR MÜLLER, ÇA VA"},
      {"ŒUVRE ŁÓDŹ ĞÜŞ", CaseType::Lower, "œuvre łódź ğüş"},
      {"ÿ straße", CaseType::Upper, "Ÿ STRAßE"},  // ß has no one-letter capital
      {"İ", CaseType::Lower, "i"},
      {"Уровень ёж", CaseType::Upper, "УРОВЕНЬ ЁЖ"},
      {"ПРОДОЛЖИТЬ Ї", CaseType::Lower, "продолжить ї"},
      {"Ελλάδα", CaseType::Upper, "ΕΛΛΆΔΑ"},
      // A sigma that ends a word takes its final form.
      {"ΟΔΟΣ ΣΑΣ", CaseType::Lower, "\u03BF\u03B4\u03BF\u03C2 \u03C3\u03B1\u03C2"},
      {"Tiếng Việt", CaseType::Upper, "TIẾNG VIỆT"},
      {"关卡 {0} ｐｌａｙ", CaseType::Upper, "关卡 {0} ＰＬＡＹ"},
      {"<color=red>go</color> now", CaseType::Upper, "<color=red>GO</color> NOW"},
      {"<COLOR=#FF0000>GO</COLOR>", CaseType::Lower, "<COLOR=#FF0000>go</COLOR>"},
      {"bad \xFF byte", CaseType::Upper, "BAD \xEF\xBF\xBD BYTE"},
  };
  for (const Case& c : cases) {
    std::string got = c.caseType == CaseType::Upper   ? ToUpperText(c.text)
                      : c.caseType == CaseType::Lower ? ToLowerText(c.text)
                                                      : c.text;
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

// A manager over tables written into a scratch streaming-assets folder.
class LocalizationTest : public testing::ServicesTest {
 protected:
  LocalizationTest() { eng::Device::SetStreamingAssetsPath(streaming.Path()); }
  ~LocalizationTest() override {
    // Both settings are static and would outlive the test, so they are put back before the next
    // one starts.
    eng::Device::SetStreamingAssetsPath({});
    eng::Device::SetLanguageOverride("");
  }

  void Table(const std::string& language, const std::string& text) {
    // The entry's index goes into the file name, so two tables of one language get separate files:
    // a first and a second "en" become en0.tsv and en1.tsv. The index is read before the entry is
    // added below.
    const std::string file = "Localization/" + language + std::to_string(container.localizations.size()) + ".tsv";
    fs::create_directories(streaming.Path() / "Localization");
    eng::testing::WriteText(streaming.Path() / file, text);
    // The order of Table calls is the order of the container, which decides the table used when
    // neither the device language nor English is there.
    container.localizations.push_back({language, file});
  }

  // Made inactive first so that the container is in place when it starts.
  LocalizationManager& Manager(const std::string& language) {
    // The override has to be in place before the node is activated below, as the manager picks its
    // table when it starts.
    eng::Device::SetLanguageOverride(language);
    eng::Node* node = world.CreateNode("LocalizationManager");
    node->SetActive(false);
    auto* manager = node->AddComponent<LocalizationManager>();
    manager->dataContainer = eng::Ref<LocalizationDataContainer>(&container);
    node->SetActive(true);
    return *manager;
  }

  eng::testing::TempFolder streaming;
  LocalizationDataContainer container;
};

TEST_F(LocalizationTest, LooksKeysUpInTheDeviceLanguage) {
  Table("en", "play\tPlay\nlevel\tLevel {0}\n");
  Table("ru", "play\tИграть\n");
  LocalizationManager& manager = Manager("ru");
  EXPECT_EQ(LocalizationManager::I(), &manager);
  EXPECT_EQ(manager.TableLanguage(), "ru");
  // The case change is applied to a value that was found. A missing key comes back exactly as
  // asked for, as the last line shows: "missing" stays in small letters even with Upper.
  EXPECT_EQ(manager.GetString("play", CaseType::Upper), "ИГРАТЬ");
  EXPECT_EQ(manager.GetString("level"), "level");  // not in this table: the key shows
  EXPECT_EQ(manager.GetString("missing", CaseType::Upper), "missing");
}

TEST_F(LocalizationTest, ChoosesATableWithFallbacks) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> tables;  // language, text ("" : no file)
    std::string device;
    std::string expectedTable;
    std::string play;
    int errors;
  };
  // The order of choice is the device's language, then the first "en" entry, then the first entry
  // of all. Going from "fr" to English is normal and logs nothing, while settling for Spanish logs
  // one error. With {"ru", ""} the file can't be read and there is no English, so no table is
  // loaded, TableLanguage is empty and "play" answers for itself.
  const Case cases[] = {
      {"own language", {{"en", "play\tPlay"}, {"es", "play\tJugar"}}, "es", "es", "Jugar", 0},
      {"no table for it: English", {{"es", "play\tJugar"}, {"en", "play\tPlay"}}, "fr", "en", "Play", 0},
      {"no English: the first table", {{"es", "play\tJugar"}, {"ru", "play\tИграть"}}, "fr", "es", "Jugar", 1},
      {"no tables: keys", {}, "en", "", "play", 1},
      {"two English: the first", {{"en", "play\tPlay"}, {"en", "play\tGo"}}, "en", "en", "Play", 0},
      {"two English, asked for another", {{"en", "play\tPlay"}, {"en", "play\tGo"}}, "de", "en", "Play", 1},
      {"unreadable translation: English", {{"en", "play\tPlay"}, {"ru", ""}}, "ru", "en", "Play", 1},
      {"unreadable and no English: keys", {{"ru", ""}}, "ru", "", "play", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The container belongs to the fixture and is shared by the rows. Clearing it also restarts
    // the file numbers, so a later row may write over an earlier row's file.
    container.localizations.clear();
    for (const auto& [language, text] : c.tables) {
      // An entry with a path that no test writes: the container lists the language, but reading it
      // fails.
      if (text.empty()) container.localizations.push_back({language, "Localization/absent.tsv"});
      else Table(language, text);
    }
    // Opened before the manager starts, because the errors counted below are logged while it
    // chooses its table. A new capture per row starts the count at zero.
    eng::LogCapture log;
    LocalizationManager& manager = Manager(c.device);
    EXPECT_EQ(manager.TableLanguage(), c.expectedTable);
    EXPECT_EQ(manager.GetString("play"), c.play);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), c.errors);
    // The manager goes away before the next row makes its own, so that two never compete to be the
    // current one.
    world.Destroy(&manager.GetNode());
    world.Step(1);
  }
}

TEST_F(LocalizationTest, TablePathsStayInsideTheStreamingAssets) {
  Table("en", "play\tPlay");
  // This entry matches the device language and would be the first choice, but its path climbs out
  // of the folder. It is refused with an error and the choice moves on to English, just as for a
  // file that can't be read.
  container.localizations.insert(container.localizations.begin(), {"ru", "../../etc/passwd"});
  eng::LogCapture log;
  LocalizationManager& manager = Manager("ru");
  EXPECT_EQ(manager.TableLanguage(), "en");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "is not a file inside the streaming assets"));
}

TEST_F(LocalizationTest, LabelsFormatTheirValuesAndFollowReloads) {
  Table("en", "level\tLevel {0}\nstray\tLevel {0 of }{\ntime\t{0:00}:{1:00} {2}\n");
  Table("zh", "level\t关卡 {0}\n");
  LocalizationManager& manager = Manager("en");

  eng::Node* node = world.CreateNode("Label");
  auto* label = node->AddComponent<eng::Text>();
  auto* localized = node->AddComponent<LocalizedText>();
  localized->SetLocalizationKey("level");
  localized->AddValues({"3"});
  EXPECT_EQ(label->GetText(), "Level 3");

  localized->SetLocalizationKey("stray");  // a broken translation shows as written
  EXPECT_EQ(label->GetText(), "Level {0 of }{");
  localized->SetLocalizationKey("time");  // values that read as numbers take number formats
  // AddValues replaces the values held so far. Were "7" added after the earlier "3", {0} would be
  // 3; instead {0:00} takes 7 and gives 07, {1:00} takes 5 and gives 05, and "left", which is no
  // number, goes in unchanged.
  localized->AddValues({"7", "5", "left"});
  EXPECT_EQ(label->GetText(), "07:05 left");
  localized->SetLocalizationKey("level");
  localized->AddValues({"3"});

  eng::Device::SetLanguageOverride("zh");
  // The label keeps its key and its values, so a reload is enough to format "3" again with the new
  // table's words.
  manager.Reload();
  EXPECT_EQ(label->GetText(), "关卡 3");

  // A disabled label is left alone and catches up when enabled again.
  node->SetActive(false);
  eng::Device::SetLanguageOverride("en");
  manager.Reload();
  EXPECT_EQ(label->GetText(), "关卡 3");
  node->SetActive(true);
  EXPECT_EQ(label->GetText(), "Level 3");
}

// The screens' keyed texts take the table's words, keep their English for keys it lacks,
// and read again when the table reloads.
TEST_F(LocalizationTest, ScreenTextsFollowTheTable) {
  Table("en", "menu.start\tPLAY\n");
  Table("ru", "menu.start\tИГРАТЬ\n");
  LocalizationManager& manager = Manager("ru");
  eng::Node* node = world.CreateNode("Start");
  auto* label = node->AddComponent<eng::Text>();
  auto* keyed = node->AddComponent<UiTextKey>();
  // The key has to be set before Create, which is the call that writes the text into the label.
  keyed->_key = "menu.start";
  keyed->Create();
  EXPECT_EQ(label->GetText(), "ИГРАТЬ");
  // The loaded table has no such key. GetString would answer with the key itself, but UiTexts
  // falls back to the English text held in code.
  EXPECT_EQ(UiTexts::Get("revive.title"), "REVIVE?");

  eng::Device::SetLanguageOverride("en");
  manager.Reload();
  EXPECT_EQ(label->GetText(), "PLAY");
  // With the manager gone, UiTexts has no table to ask and answers from its own English.
  world.Destroy(&manager.GetNode());
  world.Step(1);
  EXPECT_EQ(UiTexts::Get("menu.start"), UiTexts::English("menu.start"));
}

// A keyed label in a part of a screen that starts hidden (the chest room's "No, thanks") is
// not among the parts the screen creates; it reads its key when first shown.
TEST_F(LocalizationTest, AKeyedLabelThatStartsHiddenReadsItsKeyWhenShown) {
  Table("en", "menu.start\tPLAY\n");
  Table("ru", "menu.start\tИГРАТЬ\n");
  Manager("ru");
  eng::Node* part = world.CreateNode("Offer");
  // Hidden before the label is added beneath it, so the label's components don't start until the
  // part is shown.
  part->SetActive(false);
  eng::Node* node = world.CreateNode("Label");
  node->SetParent(part);
  auto* label = node->AddComponent<eng::Text>();
  // An empty text as a starting point proves that whatever appears later was written by the key.
  label->SetText("");
  auto* keyed = node->AddComponent<UiTextKey>();
  keyed->_key = "menu.start";
  EXPECT_EQ(label->GetText(), "");
  part->SetActive(true);
  EXPECT_EQ(label->GetText(), "ИГРАТЬ");
  // Once applied, what the code writes later stays through hiding and showing.
  label->SetText("3");
  part->SetActive(false);
  part->SetActive(true);
  EXPECT_EQ(label->GetText(), "3");
}

TEST_F(LocalizationTest, ALabelInASceneWithoutAManagerBringsTheShippedOne) {
  // An empty path undoes the fixture's scratch folder, so the shipped tables are read.
  eng::Device::SetStreamingAssetsPath({});
  eng::Device::SetLanguageOverride("ru");
  eng::Node* node = world.CreateNode("Label");
  auto* label = node->AddComponent<eng::Text>();
  auto* localized = node->AddComponent<LocalizedText>();
  localized->SetLocalizationKey("game.level");
  localized->AddValues({"3"});
  // Nothing in this test made a manager: the label had one created when it needed its text.
  ASSERT_NE(LocalizationManager::I(), nullptr);
  EXPECT_EQ(label->GetText(), "Уровень 3");
}

// The strip names a location in the player's language when the shipped table has its key,
// and as the content spells it otherwise.
TEST_F(LocalizationTest, TheStripNamesTheLocationInThePlayersLanguage) {
  struct Case {
    const char* language;
    const char* name;
    const char* shown;
  } cases[] = {
      {"ru", "Bonus Beach", "Бонусный пляж"},
      {"zh", "Bonus Beach", "奖励海滩"},
      {"en", "Bonus Beach", "Bonus Beach"},
      {"ru", "Nowhere Bay", "Nowhere Bay"},
  };
  eng::Device::SetStreamingAssetsPath({});
  for (const Case& c : cases) {
    eng::Device::SetLanguageOverride(c.language);
    // One manager serves all rows and keeps the table it last loaded, so each change of language
    // needs a reload.
    if (LocalizationManager* manager = LocalizationManager::Shared()) manager->Reload();
    // "Nowhere Bay" has no key in the Russian table and comes back as it was given.
    EXPECT_EQ(ShownLocationName(c.name), c.shown) << c.language << " " << c.name;
  }
}

// The shipped tables: every language has every English key, keeps the English value's
// "{n}" items, and every letter has a glyph in the interface font or its CJK fallback.
TEST_F(LocalizationTest, ShippedTablesCoverEveryKeyAndRender) {
  eng::Device::SetStreamingAssetsPath({});
  eng::LogCapture log;
  // Collects the brace items of a text, so "{0:00}:{1:00}" gives "{0:00}" and "{1:00}". A brace
  // that is never closed adds nothing. Comparing multisets lets a translation reorder its items
  // but not drop, repeat or reformat one.
  auto items = [](const std::string& value) {
    std::multiset<std::string> found;
    for (size_t i = value.find('{'); i != std::string::npos; i = value.find('{', i + 1)) {
      size_t end = value.find('}', i);
      if (end != std::string::npos) found.insert(value.substr(i, end - i + 1));
    }
    return found;
  };
  auto tableOf = [](const std::string& language) {
    std::string text = eng::testing::ReadText(eng::Device::StreamingAssetsPath() / "Localization" / (language + ".tsv"));
    return ParseLocalizationTable(text);
  };
  const LocalizationTable english = tableOf("en");
  // An empty English table would let the loops below pass without checking anything.
  ASSERT_FALSE(english.empty());
  // Every key the code knows an English text for, and every key a shipped template names in
  // a text-key field, is in the English table (and so, below, in every table).
  for (const std::string& key : UiTexts::Keys()) {
    EXPECT_TRUE(english.count(key)) << "code key " << key;
  }
  // Group 1 is the field's name and group 2 the key, so "_key": "menu.start" gives _key and
  // menu.start. Group 2 needs at least one character, which leaves out blank fields. The two
  // literals join into one pattern, and the custom delimiter is needed because the pattern itself
  // contains a bracket followed by a quote.
  const std::regex keyField(
      R"re("(_key|_enableText|_disableText|_enabledText|_disabledText|_winText|_loseText|_customFormat|)re"
      R"re(LevelFormatText|DailyMissionTarget|specialText|defaultText)"\s*:\s*"([^"]+)")re");
  int templateKeys = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(CROWDLOCK_SOURCE_ASSETS) / "Resources")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".prefab" && extension != ".asset") continue;
    const std::string text = eng::testing::ReadText(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), keyField); it != std::sregex_iterator(); ++it) {
      ++templateKeys;
      EXPECT_TRUE(english.count((*it)[2].str())) << entry.path().filename() << " " << (*it)[1] << " " << (*it)[2];
    }
  }
  EXPECT_GT(templateKeys, 0);  // the scan found the templates at all
  std::shared_ptr<eng::Font> font = eng::Font::Default();
  ASSERT_TRUE(font);
  for (const char* language : {"en", "es", "ru", "zh"}) {
    SCOPED_TRACE(language);
    eng::Device::SetLanguageOverride(language);
    eng::Node* node = world.CreateNode("LocalizationManager");
    auto* manager = node->AddComponent<LocalizationManager>();
    EXPECT_EQ(manager->TableLanguage(), language);
    const LocalizationTable table = tableOf(language);
    // Equal sizes, together with every English key being found below, mean the two tables hold the
    // same keys: a key that English lacks would make this one larger.
    EXPECT_EQ(table.size(), english.size());
    for (const auto& [key, value] : english) {
      SCOPED_TRACE(key);
      ASSERT_TRUE(manager->HasKey(key));
      // The English table says what the screens' own English says.
      if (UiTexts::English(key) != key) {
        EXPECT_EQ(value, UiTexts::English(key));
      }
      const std::string shown = manager->GetString(key);
      EXPECT_EQ(items(shown), items(value));
      // Decoded first, so that a letter of several bytes is looked up as one character. A line
      // break is layout and needs no glyph.
      for (char32_t c : eng::DecodeUtf8(shown)) {
        if (c == U'\n') continue;
        // Resolve picks the font that will draw the letter, which may be the fallback, and that
        // font is then asked for the glyph. The letter is printed as a number on failure.
        EXPECT_TRUE(font->Resolve(c).HasGlyph(c)) << static_cast<uint32_t>(c);
      }
    }
    world.Destroy(node);
    world.Step(1);
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
