/*
 * Checks how the argument list becomes options: accepted spellings, values that are refused, and
 * options that depend on one another. Most tests run a table of cases through ParseCommandLine and
 * look at ok() before reading the options. The level range is tested apart, through
 * CheckAgainstContent, because it needs the number of shipped levels.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, UnderstandsEveryOption) {
  auto r = app::ParseCommandLine({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/x",
                                  "--autoplay", "--level", "3", "--levels", "2", "--screenshot",
                                  "out.png", "--gles", "--keep-progress", "--verbose", "--audio-capture", "a.wav"});
  // ASSERT ends the test here on a failure, so the optionals below are not dereferenced after a
  // failed parse.
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_TRUE(r.options.gles);
  EXPECT_EQ(*r.options.frames, 120);
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_EQ(*r.options.dataDir, "/tmp/x");
  EXPECT_EQ(*r.options.level, 3);
  EXPECT_EQ(*r.options.levels, 2);
  EXPECT_EQ(*r.options.screenshot, "out.png");
  EXPECT_TRUE(r.options.keepProgress);
  EXPECT_TRUE(r.options.verbose);
  EXPECT_EQ(*r.options.audioCapture, "a.wav");
}

// A value may follow as the next argument or after an equals sign. The language is cut down to its
// leading code, so zh_CN.UTF-8 gives zh. A missing, empty or unlisted value is an error, and so is
// an option standing where the value should be, as in --ads --headless.
TEST(CommandLine, LanguageAndAdAnswersInBothSpellings) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> language, ads;
  };
  const Case cases[] = {
      {{"--language", "ru"}, "ru", std::nullopt},
      {{"--language=zh_CN.UTF-8"}, "zh", std::nullopt},
      {{"--ads=watched"}, std::nullopt, "watched"},
      {{"--ads", "unavailable", "--language", "es"}, "es", "unavailable"},
  };
  for (const Case& c : cases) {
    auto r = app::ParseCommandLine(c.args);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.language, c.language) << c.args[0];
    EXPECT_EQ(r.options.ads, c.ads) << c.args[0];
  }
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--language"}, {"--language", "1"}, {"--language="}, {"--ads"}, {"--ads=maybe"}, {"--ads", "--headless"}})
    EXPECT_FALSE(app::ParseCommandLine(args).ok()) << args[0] << (args.size() > 1 ? " " + args[1] : "");
}

// --autoplay-straight switches on autoplay as well, which is why --levels is accepted beside it.
// Plain --autoplay leaves the straight flag off.
TEST(CommandLine, TheStraightAutopilotIsAnAutopilot) {
  auto r = app::ParseCommandLine({"--autoplay-straight", "--levels", "3"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_TRUE(r.options.autoplayStraight);
  EXPECT_FALSE(app::ParseCommandLine({"--autoplay"}).options.autoplayStraight);
}

TEST(CommandLine, TheLockAnswerGoesWithTheAutopilot) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    app::LockPlay locks;
  };
  // Solve is the default when --locks is not given. The --lockscreen row makes sure that a longer
  // name beginning with --locks is not taken for it. In rows that expect a refusal the locks
  // column is not compared.
  const Case cases[] = {
      {{"--autoplay"}, true, app::LockPlay::Solve},
      {{"--autoplay", "--locks=skip"}, true, app::LockPlay::Skip},
      {{"--autoplay", "--locks", "idle"}, true, app::LockPlay::Idle},
      {{"--autoplay", "--locks=solve"}, true, app::LockPlay::Solve},
      {{"--autoplay", "--locks=fast"}, false, app::LockPlay::Solve},
      {{"--autoplay", "--locks="}, false, app::LockPlay::Solve},
      {{"--autoplay", "--locks"}, false, app::LockPlay::Solve},
      {{"--autoplay", "--lockscreen"}, false, app::LockPlay::Solve},
      {{"--locks=idle"}, false, app::LockPlay::Idle},  // nobody plays the locks without the autopilot
  };
  for (const Case& c : cases) {
    auto r = app::ParseCommandLine(c.args);
    EXPECT_EQ(r.ok(), c.ok) << c.args.back() << ": " << r.error;
    if (r.ok()) {
      EXPECT_EQ(r.options.locks, c.locks) << c.args.back();
    }
  }
  EXPECT_NE(std::string(app::Usage()).find("--locks MODE"), std::string::npos);
}

// Help is honoured wherever it stands, even after other options, and an unknown option following
// it does not turn the result into an error.
TEST(CommandLine, HelpWinsOverEverythingElse) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"--frames", "3", "-h"}, {"--help", "--no-such-option"}}) {
    auto r = app::ParseCommandLine(args);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.help);
  }
}

TEST(CommandLine, RejectsUnknownAndMalformedArguments) {
  // Numbers have to be whole and complete: 5x is refused for its trailing letter, -1 for its sign,
  // and level 0 because levels start at 1. A bare word without dashes is refused too. The last
  // rows are well formed but lack the option they depend on; --level does not stand in for the
  // autopilot that --levels needs.
  const std::vector<std::vector<std::string>> bad = {
      {"--fly"},          {"--frames"},         {"--frames", "ten"}, {"--frames", "-1"},
      {"--frames", "5x"}, {"--seed", "--headless"}, {"--level", "0"},  {"--data-dir"},
      {"headless"},
      {"--levels", "2"},  // only the autopilot counts levels
      {"--level", "2", "--levels", "2"},
      {"--keep-progress"},  // only a chosen level has a session to keep
  };
  for (const auto& args : bad) {
    auto r = app::ParseCommandLine(args);
    EXPECT_FALSE(r.ok()) << args[0];
  }
}

TEST(CommandLine, ALevelBeyondTheShippedOnesIsRefusedWithTheRange) {
  struct Case {
    std::optional<int> level;
    int shipped;
    std::string error;
  };
  // An empty error means accepted, and no chosen level passes whatever is shipped. With 7 levels,
  // 7 is the last one allowed and 8 is refused. With none shipped the message differs, since there
  // is no range to name.
  const Case cases[] = {
      {std::nullopt, 7, ""},
      {1, 7, ""},
      {7, 7, ""},
      {8, 7, "--level 8: the game ships levels 1 to 7"},
      {1, 0, "--level 1: no levels could be loaded"},
  };
  for (const Case& c : cases) {
    app::Options o;
    o.level = c.level;
    EXPECT_EQ(app::CheckAgainstContent(o, c.shipped), c.error);
  }
}

TEST(CommandLine, TheClockTakesALocalTimeToTheMinute) {
  struct Case {
    const char* text;
    const char* pinned;  // null: refused
  };
  // Seconds may be left out and are filled in as 00, so 10:30 becomes 10:30:00. A day that does
  // not exist, such as 30 February, is refused rather than rolled over into March; a date without
  // a time and trailing characters are refused as well.
  const Case cases[] = {{"2027-01-02T10:30", "2027-01-02T10:30:00"}, {"2027-01-02T10:30:15", "2027-01-02T10:30:15"},
                        {"2027-02-30T10:30", nullptr}, {"2027-01-02", nullptr}, {"2027-01-02T10:30x", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = app::ParseCommandLine({"--clock", c.text});
    if (c.pinned) {
      ASSERT_TRUE(r.ok()) << r.error;
      EXPECT_EQ(*r.options.clock, c.pinned);
    } else {
      EXPECT_FALSE(r.ok());
    }
  }
}

}  // namespace
