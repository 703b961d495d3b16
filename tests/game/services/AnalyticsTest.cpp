/*
 * Follows analytics events from the manager to its back ends and checks what each one records or
 * writes. The dispatch tests build a manager from settings that create recorders, and all
 * recorders push into one journal, so one comparison covers both the calls and their order across
 * back ends. The remaining tests use the log and file back ends directly, or the manager that the
 * shipped content sets up. File output is read back from the fixture's temporary data folder,
 * where events appear once they are flushed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "game/services/AnalyticsImplementations.h"
#include "game/services/AnalyticsKeys.h"
#include "game/services/AnalyticsManager.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace game {
namespace {

// A back end that records what reaches it, for the dispatch order between back ends.
class Recorder : public IAnalyticsImplementation {
 public:
  Recorder(AnalyticsType type, std::vector<std::string>& journal, std::string tag)
      : _type(type), _journal(journal), _tag(std::move(tag)) {}
  AnalyticsType Type() const override { return _type; }
  void Initialize() override { _journal.push_back(_tag + " init"); }
  void SendEvent(std::string_view name) override { _journal.push_back(_tag + " " + std::string(name)); }
  void SendEvent(std::string_view name, const AnalyticsDictionary& d) override {
    // The suffix is the dictionary's size, so the journal also tells which overload ran: "e +0"
    // for an empty dictionary, plain "e" for a call without one.
    _journal.push_back(_tag + " " + std::string(name) + " +" + std::to_string(d.Size()));
  }
  void ForceSendAll() override { _journal.push_back(_tag + " flush"); }

 private:
  AnalyticsType _type;
  std::vector<std::string>& _journal;
  std::string _tag;
};

class RecorderSettings : public AnalyticsSettingsBase {
 public:
  AnalyticsType type = AnalyticsType::Editor;
  std::vector<std::string>* journal = nullptr;
  std::string tag;

 protected:
  // The journal pointer is dereferenced here, so it must be set before the manager asks for its
  // back end. Manager() fills all three fields before it lists the settings.
  std::unique_ptr<IAnalyticsImplementation> NewImplementation() override {
    return std::make_unique<Recorder>(type, *journal, tag);
  }
};

class Analytics : public testing::ServicesTest {
 protected:
  // A manager whose settings list holds the given back ends, started as the game starts it.
  AnalyticsManager& Manager(std::vector<std::pair<AnalyticsType, std::string>> backEnds) {
    auto* node = world.CreateNode("AnalyticsManager");
    auto* manager = node->AddComponent<AnalyticsManager>();
    for (auto& [type, tag] : backEnds) {
      auto settings = std::make_unique<RecorderSettings>();
      settings->type = type;
      settings->journal = &journal;
      settings->tag = tag;
      // The list entry is made from the raw pointer. Moving the unique_ptr into owned afterwards
      // leaves the object at the same address, so the entry still points to it.
      manager->_availableAnalytics.emplace_back(settings.get());
      owned.push_back(std::move(settings));
    }
    // The list must be complete before this call, because this is where the back ends are created
    // and initialized: their "init" entries are already in the journal when the function returns.
    return AnalyticsManager::Instance();
  }

  std::vector<std::string> journal;
  std::vector<std::unique_ptr<RecorderSettings>> owned;
};

TEST_F(Analytics, EventsReachTheBackEndsTheyAreAddressedTo) {
  struct Case {
    AnalyticsType types;
    std::vector<std::string> expected;
  };
  // The journal is cleared before each row, so the expected list is exactly what that one call
  // produced. The row for None shows that an event addressed to nobody is dropped instead of
  // falling back to all back ends.
  const Case cases[] = {
      {AnalyticsType::All, {"log e", "sdk e"}},  // list order: the log first
      {AnalyticsType::Editor, {"log e"}},
      {AnalyticsType::Metrics, {"sdk e"}},
      {AnalyticsType::None, {}},
  };
  auto& manager = Manager({{AnalyticsType::Editor, "log"}, {AnalyticsType::Metrics, "sdk"}});
  EXPECT_EQ(journal, (std::vector<std::string>{"log init", "sdk init"}));
  for (const auto& c : cases) {
    journal.clear();
    manager.SendEvent("e", c.types);
    // The number in the failure message tells which row failed, since all rows share this
    // expectation.
    EXPECT_EQ(journal, c.expected) << static_cast<int>(c.types);
  }
  journal.clear();
  manager.SendEvent("e", AnalyticsDictionary{}, AnalyticsType::All);  // an empty dictionary is still one
  EXPECT_EQ(journal, (std::vector<std::string>{"log e +0", "sdk e +0"}));
}

TEST_F(Analytics, LosingFocusOrPausingFlushesEveryBackEnd) {
  Manager({{AnalyticsType::Editor, "log"}, {AnalyticsType::Metrics, "sdk"}});
  // Drops the two init entries, so that only flushes are compared below.
  journal.clear();
  world.SetFocused(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"log flush", "sdk flush"}));
  journal.clear();
  world.SetFocused(true);
  // Getting the focus back must flush nothing; only losing it does.
  EXPECT_TRUE(journal.empty());
  // The window has its focus again at this point, so these flushes come from the pause alone.
  world.SetPaused(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"log flush", "sdk flush"}));
}

TEST_F(Analytics, TheEndOfTheRunFlushesEveryBackEnd) {
  auto& manager = Manager({{AnalyticsType::Metrics, "sdk"}});
  journal.clear();
  // The flush happens while the manager is being destroyed, so it is in the journal as soon as
  // this returns, with no frame stepped in between.
  world.DestroyNow(&manager.GetNode());
  EXPECT_EQ(journal, std::vector<std::string>{"sdk flush"});
}

TEST_F(Analytics, WithoutBackEndsEventsAreDropped) {
  Manager({});
  eng::LogCapture log;
  // An empty list of back ends is a valid setup: sending and flushing then have nobody to call,
  // and neither logs an error.
  AnalyticsManager::Instance().SendEvent("level_start");
  AnalyticsManager::Instance().ForceSendAllEvents();
  EXPECT_TRUE(AnalyticsManager::Instance().CurrentImplementations().empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(Analytics, LogBackEndWritesOneInformationLinePerEvent) {
  namespace P = AnalyticsKeys::Levels::Parameters;
  // Integers, strings and a bool, to cover how each kind is printed. The expected text keeps the
  // order of this list, and the bool comes out as "False" with a capital letter.
  AnalyticsDictionary levelStart{{std::string(P::Number), 3},     {std::string(P::Level), "Level_3"},
                                 {std::string(P::Count), 5},      {std::string(P::Diff), "normal"},
                                 {std::string(P::Loop), 0},       {std::string(P::Random), false},
                                 {std::string(P::Type), "level"}, {std::string(P::GameMode), "default"}};
  eng::LogCapture log;
  EditorAnalyticsImplementation backEnd;
  backEnd.SendEvent(AnalyticsKeys::Levels::LevelStart, levelStart);
  backEnd.SendEvent("rate_us");
  auto entries = log.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].level, eng::LogLevel::Info);
  // With parameters every line ends in a newline, the last one included. An event without
  // parameters, checked below, is a single line with no newline at its end.
  EXPECT_EQ(entries[0].message,
            "Send event <color=green>level_start</color>\n"
            "<color=blue>level_number : 3</color>\n"
            "<color=blue>level_name : Level_3</color>\n"
            "<color=blue>level_count : 5</color>\n"
            "<color=blue>level_diff : normal</color>\n"
            "<color=blue>level_loop : 0</color>\n"
            "<color=blue>level_random : False</color>\n"
            "<color=blue>level_type : level</color>\n"
            "<color=blue>game_mode : default</color>\n");
  EXPECT_EQ(entries[1].message, "Send event <color=green>rate_us</color>");
}

TEST_F(Analytics, FileBackEndAppendsOnFlushAndKeepsEarlierLines) {
  auto path = folder.Path() / "analytics.jsonl";
  eng::testing::WriteText(path, "{\"event\":\"earlier\"}\n{\"event\":\"cut sh");  // a crash mid-line
  {
    MetricsAnalyticsImplementation backEnd;
    backEnd.Initialize();
    // Numbers and bools are written as bare JSON values, so 2.5f becomes 2.5 and true stays
    // unquoted. The event after it has no dictionary, and its line has no "parameters" key at all.
    backEnd.SendEvent("level_start", AnalyticsDictionary{{"level_number", 1}, {"time", 2.5f}, {"ok", true}});
    backEnd.SendEvent("rate_us");
    EXPECT_EQ(eng::testing::ReadText(path), "{\"event\":\"earlier\"}\n{\"event\":\"cut sh");  // not before a flush
    backEnd.ForceSendAll();
    EXPECT_EQ(backEnd.PendingCount(), 0u);
  }
  // The old text does not end in a newline, so the append first closes the cut line with one.
  // Without that, level_start would be glued to the fragment and its own line would be unreadable
  // too. The fragment itself is kept as it was.
  EXPECT_EQ(eng::testing::ReadText(path),
            "{\"event\":\"earlier\"}\n{\"event\":\"cut sh\n"
            "{\"event\":\"level_start\",\"parameters\":{\"level_number\":1,\"time\":2.5,\"ok\":true}}\n"
            "{\"event\":\"rate_us\"}\n");
}

TEST_F(Analytics, FileBackEndKeepsEventsWhenTheFileCannotBeWritten) {
  auto path = folder.Path() / "analytics.jsonl";
  std::filesystem::create_directory(path);  // makes every append fail
  eng::LogCapture log;
  MetricsAnalyticsImplementation backEnd;
  backEnd.SendEvent("a");
  backEnd.ForceSendAll();
  // A failed append leaves the event in the queue; the count goes down only when the lines have
  // been written.
  EXPECT_EQ(backEnd.PendingCount(), 1u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "keeping 1 events"));
  // Said once for the whole run of failures, not on every flush.
  backEnd.SendEvent("a2");
  backEnd.ForceSendAll();
  EXPECT_EQ(backEnd.PendingCount(), 2u);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);

  // The path can be written again from here on. The next flush writes the whole backlog in sending
  // order, so "a" and "a2" from the failed flushes come before "b".
  std::filesystem::remove(path);
  backEnd.SendEvent("b");
  backEnd.ForceSendAll();
  EXPECT_EQ(eng::testing::ReadText(path), "{\"event\":\"a\"}\n{\"event\":\"a2\"}\n{\"event\":\"b\"}\n");
}

TEST_F(Analytics, FileBackEndIsQuietWhenTheDataFolderCannotBeUsed) {
  const auto blocker = folder.Path() / "a-file";
  eng::testing::WriteText(blocker, "");
  // A folder cannot be created below a plain file, so the data folder itself is unusable here, not
  // just the analytics file.
  eng::DataFolder::SetOverride(blocker / "data");
  eng::LogCapture log;
  {
    // The back end is destroyed at the end of this block, before the messages are counted, so
    // anything it logged on its way out would count as well.
    MetricsAnalyticsImplementation backEnd;
    backEnd.SendEvent("a");
    backEnd.ForceSendAll();
    backEnd.ForceSendAll();
    EXPECT_EQ(backEnd.PendingCount(), 1u);
  }
  // The folder's own report is the only one.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "playing on without saving"));
  // Gives the teardown a usable data folder again in place of the blocked one.
  eng::DataFolder::SetOverride(folder.Path());
}

TEST_F(Analytics, FileBackEndRefusesAPathAsItsFileName) {
  eng::LogCapture log;
  MetricsAnalyticsImplementation backEnd("../outside.jsonl");
  // A name that leads to another folder is replaced by the default one and reported, so the back
  // end still has a file to write to.
  EXPECT_EQ(std::filesystem::path(backEnd.FilePath()).filename(), "analytics.jsonl");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "not a plain file name"));
}

TEST_F(Analytics, ShippedContentSendsToTheLogAndTheFile) {
  // No manager was put into the scene, so this one takes its back ends from the shipped content.
  auto& manager = AnalyticsManager::Instance();
  auto backEnds = manager.CurrentImplementations();
  ASSERT_EQ(backEnds.size(), 2u);
  EXPECT_EQ(backEnds[0]->Type(), AnalyticsType::Editor);
  EXPECT_EQ(backEnds[1]->Type(), AnalyticsType::Metrics);
  eng::LogCapture log;
  // No types are passed, so this also shows that the default address includes both back ends.
  manager.SendEvent("level_finish", AnalyticsDictionary{{"result", "win"}});
  manager.ForceSendAllEvents();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Send event <color=green>level_finish</color>"));
  EXPECT_EQ(eng::testing::ReadText(folder.Path() / "analytics.jsonl"),
            "{\"event\":\"level_finish\",\"parameters\":{\"result\":\"win\"}}\n");
}

}  // namespace
}  // namespace game
