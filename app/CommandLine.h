#pragma once
// The game's command line. Parsing never exits: it returns what to do and the app decides,
// so the rules are testable.
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the autopilot does at a lock: solves it, taps its skip-for-video button, or lets its
// countdown run out.
enum class LockPlay { Solve, Skip, Idle };

struct Options {
  bool headless = false;
  bool autoplay = false;
  bool autoplayStraight = false;   // the autopilot holds the finger still instead of following hints
  LockPlay locks = LockPlay::Solve;  // --locks=solve|skip|idle
  bool reviveTake = false;         // the autopilot takes revive offers (--revive=take) instead of declining
  bool shopBuyCheapest = false;    // the autopilot buys the cheapest coin skin between levels (--shop=buy-cheapest)
  bool gles = false;
  bool version = false;
  bool help = false;
  bool verbose = false;            // also show the libraries' device-probing chatter
  bool keepProgress = false;       // --level plays on the real saves instead of a throwaway session
  std::optional<long> frames;      // frames to run, then exit 0
  std::optional<unsigned long> seed;
  std::optional<std::string> dataDir;
  std::optional<std::string> screenshot;  // PNG written after the frames
  std::optional<std::string> audioCapture;  // WAV of everything the mixer mixes
  std::optional<int> level;        // 1-based level number to start at
  std::optional<int> levels;       // levels the autopilot plays before it quits
  std::optional<std::string> language;  // language code the texts are shown in ("ru")
  std::optional<std::string> ads;       // how the test ad network answers: watched, closed, unavailable, player
  bool tuning = false;             // the tuning menu in a release build
  std::optional<std::string> clock;  // the device clock pinned at this local time ("2027-01-02T10:00:00")
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
  bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// Empty when the options fit the shipped content, else why not.
std::string CheckAgainstContent(const Options& options, int shippedLevels);
// One line per flag.
const char* Usage();

}  // namespace app
