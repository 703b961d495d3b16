#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace app {
namespace {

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
  return "usage: crowdlock [--headless] [--frames N] [--seed S] [--data-dir DIR]\n"
         "                 [--autoplay] [--level N] [--levels K]\n"
         "                 [--screenshot FILE.png] [--gles] [--version]\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        result.error = arg + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    auto number = [&](auto& target, auto min, auto max, const char* what) {
      const std::string* text = value(what);
      if (!text) return;
      std::decay_t<decltype(min)> parsed{};
      if (!ParseNumber(*text, parsed, min, max)) {
        result.error = arg + ": '" + *text + "' is not " + what;
        return;
      }
      target = parsed;
    };
    if (arg == "--headless") o.headless = true;
    else if (arg == "--autoplay") o.autoplay = true;
    else if (arg == "--gles") o.gles = true;
    else if (arg == "--version") o.version = true;
    else if (arg == "--frames") number(o.frames, 0L, std::numeric_limits<long>::max(), "a frame count");
    else if (arg == "--seed") number(o.seed, 0UL, std::numeric_limits<unsigned long>::max(), "a seed");
    else if (arg == "--level") number(o.level, 1, 1000000, "a level number");
    else if (arg == "--levels") number(o.levels, 1, 1000000, "a level count");
    else if (arg == "--data-dir") {
      if (const std::string* dir = value("a folder")) o.dataDir = *dir;
    } else if (arg == "--screenshot") {
      if (const std::string* file = value("a file name")) o.screenshot = *file;
    } else {
      result.error = "unknown argument '" + arg + "'";
    }
    if (!result.error.empty()) return result;
  }
  return result;
}

}  // namespace app
