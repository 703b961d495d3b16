/*
 * Turns the argument list into an Options value, or into one error text for the user. The parser
 * walks the arguments once; small lambdas fetch a flag's value and record any complaint, and the
 * first complaint ends the walk. Rules that tie two flags together are checked after the walk, so
 * flags may come in any order. Whether the chosen level exists is checked separately, once the
 * number of shipped levels is known.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/platform/Device.h"
#include <string>

#include "engine/platform/DateTime.h"

namespace app {
namespace {

// Succeeds only when the whole text is one number from min to max; otherwise out keeps its old
// value. For 600x the conversion stops at the x, so the end test rejects it, and a number too big
// for T shows up in ec. from_chars takes a minus only for signed types, so a seed of -1 fails
// instead of wrapping round to a huge value.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
  if (text.empty()) return false;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace

const char* Usage() {
  return "usage: crowdlock [options]\n"
         "  -h, --help            print this help and exit\n"
         "  --version             print the version and exit\n"
         "  --headless            play without a window, in fixed 1/60 s steps\n"
         "  --frames N            stop after N frames (headless without --autoplay: 600)\n"
         "  --seed S              seed the game's random numbers (1 unless told)\n"
         "  --data-dir DIR        keep saves and preferences in DIR (default $XDG_DATA_HOME/crowdlock)\n"
         "  --autoplay            let the autopilot play, printing one JSON line per finished level\n"
         "  --autoplay-straight   let the autopilot play holding the finger straight ahead, ignoring hints\n"
         "  --levels K            with --autoplay: stop after K levels\n"
         "  --revive=decline|take with --autoplay: decline revive offers (default) or take them by video\n"
         "  --locks MODE          with --autoplay, at each lock (also --locks=MODE): solve (default), skip\n"
         "                        (tap its skip-for-video button) or idle (let its countdown run out)\n"
         "  --shop=buy-cheapest   with --autoplay: buy the cheapest coin skin between levels once it is affordable\n"
         "  --level N             start at level N in a throwaway session: nothing is saved\n"
         "  --keep-progress       with --level: play on the saved progress and keep what happens\n"
         "  --screenshot FILE     render the frames off-screen and write the last one as a PNG\n"
         "  --gles                render with OpenGL ES 3.0 instead of OpenGL 3.3\n"
         "  --audio-capture FILE  write everything the game's sound mixes to FILE (16-bit PCM WAV)\n"
         "  --verbose             also show what the sound and video libraries print while probing\n"
         "  --language CODE       show the texts in this language (en, es, ru, zh; default: the system's)\n"
         "  --ads MODE            how the test ad network answers (also --ads=MODE): watched, closed,\n"
         "                        unavailable, or player (the player closes each ad; the default with\n"
         "                        a window, watched without)\n"
         "  --clock YYYY-MM-DDTHH:MM  pin the device clock there (daily rewards, missions, idle income)\n"
         "  --tuning              show the tuning menu's floating button (always there in debug builds)\n";
}

// When a flag with a value is repeated, the last one counts. On an error the options hold whatever
// was read before it, so check ok() before using them.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  bool locksGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const char* what) -> const std::string* {
      // A following word that starts with two dashes is taken for the next flag, so --frames
      // --gles complains about a missing count. A single dash passes: -5 reaches the number check
      // and fails there on its range.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        result.error = arg + " needs " + what;
        return nullptr;
      }
      // Stepping i makes the loop skip the value. arg was bound before the step, so later messages
      // still name the flag.
      return &args[++i];
    };
    // "--flag=value" or "--flag value".
    auto inlineOrNext = [&](std::string_view prefix, const char* what) -> std::optional<std::string> {
      // The prefix includes the equals sign, so a bare flag fails this test and takes the next
      // argument. --ads=closed gives closed; --ads= gives an empty text, which is left to the
      // flag's own check.
      if (arg.rfind(prefix, 0) == 0) return arg.substr(prefix.size());
      const std::string* next = value(what);
      return next ? std::optional<std::string>(*next) : std::nullopt;
    };
    auto number = [&](auto& target, auto min, auto max, const char* what) {
      const std::string* text = value(what);
      if (!text) return;
      // The type of min decides what is parsed, which is why the calls below write 0L or 0UL: min
      // and max must agree in type for ParseNumber to compile.
      std::decay_t<decltype(min)> parsed{};
      if (!ParseNumber(*text, parsed, min, max)) {
        result.error = arg + ": '" + *text + "' is not " + what;
        return;
      }
      target = parsed;
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      // An error before the help flag has already ended the walk, and the pair rules below are
      // skipped, so --levels 3 --help is accepted without --autoplay.
      return result;  // whatever else is there, the help is what was asked for
    }
    if (arg == "--headless") o.headless = true;
    else if (arg == "--autoplay") o.autoplay = true;
    else if (arg == "--autoplay-straight") o.autoplay = o.autoplayStraight = true;
    else if (arg == "--gles") o.gles = true;
    else if (arg.rfind("--revive", 0) == 0) {
      std::string answer;
      // The flag is 8 characters long, so in --revive=take the equals sign is at index 8 and the
      // answer starts at 9. The branch matches the bare prefix, so --revived also lands here and
      // is refused as unknown.
      if (arg.size() > 8 && arg[8] == '=') answer = arg.substr(9);
      else if (arg == "--revive") {
        if (const std::string* next = value("decline or take")) answer = *next;
      } else {
        result.error = "unknown argument '" + arg + "'";
      }
      // An error set just above must survive; without this test the message about an empty answer
      // would replace it.
      if (result.error.empty()) {
        if (answer == "take") o.reviveTake = true;
        else if (answer == "decline") o.reviveTake = false;
        else result.error = "--revive: '" + answer + "' is not decline or take";
      }
    }
    else if (arg == "--locks" || arg.rfind("--locks=", 0) == 0) {
      std::optional<std::string> answer = inlineOrNext("--locks=", "solve, skip or idle");
      if (!answer) return result;
      if (*answer == "solve") o.locks = LockPlay::Solve;
      else if (*answer == "skip") o.locks = LockPlay::Skip;
      else if (*answer == "idle") o.locks = LockPlay::Idle;
      else result.error = "--locks: '" + *answer + "' is not solve, skip or idle";
      // locks starts as Solve, so its value cannot show whether the flag was used; the check after
      // the loop needs to know.
      locksGiven = true;
    }
    else if (arg == "--shop" || arg.rfind("--shop=", 0) == 0) {
      std::optional<std::string> text = inlineOrNext("--shop=", "buy-cheapest");
      if (!text) return result;
      if (*text == "buy-cheapest") o.shopBuyCheapest = true;
      else result.error = "--shop: '" + *text + "' is not buy-cheapest";
    }
    else if (arg == "--version") o.version = true;
    else if (arg == "--keep-progress") o.keepProgress = true;
    else if (arg == "--verbose") o.verbose = true;
    else if (arg == "--tuning") o.tuning = true;
    else if (arg == "--frames") number(o.frames, 0L, std::numeric_limits<long>::max(), "a frame count");
    else if (arg == "--seed") number(o.seed, 0UL, std::numeric_limits<unsigned long>::max(), "a seed");
    else if (arg == "--level") number(o.level, 1, 1000000, "a level number");
    else if (arg == "--levels") number(o.levels, 1, 1000000, "a level count");
    else if (arg == "--data-dir") {
      if (const std::string* dir = value("a folder")) o.dataDir = *dir;
    } else if (arg == "--clock") {
      if (const std::string* when = value("a local time YYYY-MM-DDTHH:MM")) {
        // Minutes are enough on the command line; seconds are accepted too.
        auto parsed = eng::DateTime::Parse(when->size() == 16 ? *when + ":00" : *when);
        if (parsed) o.clock = parsed->ToText();
        else result.error = "--clock: '" + *when + "' is not a local time YYYY-MM-DDTHH:MM";
      }
    } else if (arg == "--language" || arg.rfind("--language=", 0) == 0) {
      std::optional<std::string> text = inlineOrNext("--language=", "a language code");
      if (!text) return result;
      // A locale name ("ru_RU.UTF-8") names its language too.
      std::string language = eng::Device::LanguageFromLocale(*text);
      if (language.empty()) result.error = "--language: '" + *text + "' is not a language code such as en or ru";
      else o.language = language;
    } else if (arg == "--ads" || arg.rfind("--ads=", 0) == 0) {
      std::optional<std::string> text = inlineOrNext("--ads=", "watched, closed, unavailable or player");
      if (!text) return result;
      if (*text != "watched" && *text != "closed" && *text != "unavailable" && *text != "player")
        result.error = "--ads: '" + *text + "' is not watched, closed, unavailable or player";
      else o.ads = *text;
    } else if (arg == "--screenshot") {
      if (const std::string* file = value("a file name")) o.screenshot = *file;
    } else if (arg == "--audio-capture") {
      if (const std::string* file = value("a file name")) o.audioCapture = *file;
    } else {
      result.error = "unknown argument '" + arg + "'";
    }
    // The lambdas can only record an error, not leave the loop, so the stop is here. Going on
    // would let a later flag overwrite the first message.
    if (!result.error.empty()) return result;
  }
  // --autoplay-straight satisfies these rules too, since it sets autoplay. A lone --revive=decline
  // passes because it only restates the default, while a lone --locks=solve fails, as there the
  // flag's presence counts. Only the first broken rule is reported.
  if (locksGiven && !o.autoplay) result.error = "--locks tells the autopilot what to do at a lock: add --autoplay";
  else if (o.reviveTake && !o.autoplay) result.error = "--revive answers the autopilot's revive offers: add --autoplay";
  else if (o.shopBuyCheapest && !o.autoplay) result.error = "--shop tells the autopilot what to buy: add --autoplay";
  else if (o.levels && !o.autoplay) result.error = "--levels counts the levels the autopilot plays: add --autoplay";
  else if (o.keepProgress && !o.level) result.error = "--keep-progress goes with --level N";
  return result;
}

// The parser has already refused level numbers below 1, so only the upper end needs testing here.
std::string CheckAgainstContent(const Options& o, int shippedLevels) {
  if (!o.level) return {};
  // Kept apart from the range message, which would otherwise read levels 1 to 0.
  if (shippedLevels < 1) return "--level " + std::to_string(*o.level) + ": no levels could be loaded";
  if (*o.level > shippedLevels)
    return "--level " + std::to_string(*o.level) + ": the game ships levels 1 to " + std::to_string(shippedLevels);
  return {};
}

}  // namespace app
