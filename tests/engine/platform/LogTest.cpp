/*
 * Checks what the log writes by sending its output into temporary files and reading them back.
 * LogEcho gives the log a descriptor of its own, while StderrIntoFile replaces descriptor 2 for
 * the whole process, so that direct writes by libraries are caught too. Both flush the log before
 * they rewind and read. The log's settings are static, so each fixture's destructor resets the one
 * its tests change.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "tests/engine/platform/TempFolder.h"

namespace eng {
namespace {

TEST(Log, RichTextTagsAreTakenOutAndOtherAngleBracketsKept) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"Send event <color=green>level_start</color>", "Send event level_start"},
      {"<color=#ff0000ff>red</color> and <b><i>bold</i></b>", "red and bold"},
      {"<size=20>big</size>", "big"},
      {"AddComponent<Health> needs a node", "AddComponent<Health> needs a node"},
      {"a < b and c > d", "a < b and c > d"},
      {"cut <color=green", "cut <color=green"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Log::StripRichText(c.in), c.out) << c.in;
}

// The echo written into a file instead of the terminal.
struct LogEcho : ::testing::Test {
  LogEcho() : file(std::tmpfile()) { Log::SetEchoDescriptor(::fileno(file)); }
  ~LogEcho() override {
    // The log has to let go of the descriptor before the file behind it is closed.
    Log::SetEchoDescriptor(-1);
    std::fclose(file);
  }
  std::string Echoed() {
    Log::Flush();
    std::string text;
    std::rewind(file);
    // c is an int so that EOF stays distinct from a byte of value 0xff.
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
  }
  std::FILE* file;
};

TEST_F(LogEcho, TheTerminalGetsPlainTextAndRepeatsCountedWhileCapturesGetEverything) {
  LogCapture capture;
  Log::Info("Send event <color=green>level_start</color>\n<color=blue>level : 1</color>\n");
  // Four equal warnings become one line and a count of 3.
  for (int i = 0; i < 4; ++i) Log::Warning("no main currency is connected");
  Log::Error("no main currency is connected");  // another level is another line
  Log::Warning("once");
  Log::Warning("twice");
  // No other message follows this repeat, so its count has to be out by the time Flush returns.
  Log::Warning("twice");
  EXPECT_EQ(Echoed(),
            "[info] Send event level_start\n  level : 1\n"
            "[warning] no main currency is connected\n"
            "[warning] (the message above repeated 3 more times)\n"
            "[error] no main currency is connected\n"
            "[warning] once\n"
            "[warning] twice\n"
            "[warning] (the message above repeated 1 more time)\n");
  // 1 info, 4 warnings, 1 error and 3 more warnings: the capture does not fold repeats.
  ASSERT_EQ(capture.Entries().size(), 9u);
  EXPECT_EQ(capture.Entries()[0].message, "Send event <color=green>level_start</color>\n<color=blue>level : 1</color>\n");
}

// fd 2 pointed at a file for the test, then put back.
struct StderrIntoFile : ::testing::Test {
  StderrIntoFile() : file(std::tmpfile()), saved(::dup(2)) {
    // Text still buffered in stdio belongs to the old target, so it goes out before the switch.
    std::fflush(stderr);
    ::dup2(::fileno(file), 2);
  }
  ~StderrIntoFile() override {
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(file);
    Log::SetVerbose(false);
  }
  std::string Written() {
    Log::Flush();
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
  }
  // Writes straight to the descriptor, past stdio and the log, as a C library might.
  static void Chatter(const char* text) { (void)!::write(2, text, std::char_traits<char>::length(text)); }
  std::FILE* file;
  int saved;
};

TEST_F(StderrIntoFile, LibraryChatterIsDroppedUnlessVerboseAndTheLogStillShows) {
  {
    LibraryChatterMute quiet;
    Chatter("ALSA lib: cannot find card '0'\n");
    Log::Info("Audio: playing silently");
  }
  Chatter("after\n");
  // Set before the next mute is built, which then lets the chatter through.
  Log::SetVerbose(true);
  {
    LibraryChatterMute quiet;
    Chatter("verbose chatter\n");
  }
  EXPECT_EQ(Written(), "[info] Audio: playing silently\nafter\nverbose chatter\n");
}

}  // namespace
}  // namespace eng
