/*
 * Answers questions about the machine from environment variables, the Linux routing tables and
 * SDL, unless a value has been pinned. Setters store the pin and getters look there first, working
 * out a default only when none is set. Defaults are not cached, so a changed environment variable
 * shows at the next call. The streaming folder builds on the assets root, so moving the root moves
 * it too while it has no path of its own.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

namespace eng {
namespace {

// An empty string or path here means nothing is pinned. The two flags are optional because false
// is itself a valid pinned answer and has to differ from unset.
struct DeviceState {
  std::mutex mutex;
  std::string language;
  std::optional<bool> reachable;
  std::optional<bool> headless;
  std::filesystem::path assetsRoot;
  std::filesystem::path streamingAssets;
};

// The state is built on the first call, so code that runs during static initialization elsewhere
// can use it too.
DeviceState& State() {
  static DeviceState state;
  return state;
}

// Building a std::string from a null pointer is undefined, so an unset variable becomes an empty
// string. Callers therefore treat unset and set-but-empty alike.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A default route in /proc/net/route: destination 00000000 on an interface that is up.
bool HasDefaultRoute() {
  // Where this table cannot be opened the reads fail at once and the loop is skipped; with neither
  // table readable the answer is false.
  std::ifstream routes("/proc/net/route");
  std::string line;
  std::getline(routes, line);  // header
  while (std::getline(routes, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    if (!(fields >> iface >> destination >> gateway >> flags)) continue;
    // The flags column is hexadecimal and its lowest bit means the route is up: "0003" gives 3,
    // and 3 & 1 is 1, so that route counts.
    const unsigned long bits = std::strtoul(flags.c_str(), nullptr, 16);
    if (destination == "00000000" && (bits & 0x1) != 0 && iface != "lo") return true;
  }
  std::ifstream routes6("/proc/net/ipv6_route");
  // Unlike the IPv4 table, this one has no header line to skip.
  while (std::getline(routes6, line)) {
    std::istringstream fields(line);
    std::string destination, prefix;
    if (!(fields >> destination >> prefix)) continue;
    // The interface name is the last column, so reading words to the end of the line leaves it in
    // iface.
    std::string word, iface;
    while (fields >> word) iface = word;
    if (destination == std::string(32, '0') && prefix == "00" && iface != "lo") return true;
  }
  return false;
}

}  // namespace

std::string Device::LanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier], or a BCP 47 tag like "pt-BR".
  std::string code;
  // Letters are taken up to the first separator: "ru_RU.UTF-8" gives "ru". The casts matter
  // because isalpha and tolower are undefined for negative char values.
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // The length check turns away names that are no language: "C.UTF-8" leaves "c", one letter, and
  // "POSIX" leaves five.
  if (code.size() < 2 || code.size() > 3) return {};
  return code;
}

std::string Device::Language() {
  {
    DeviceState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.language.empty()) return s.language;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = Env(name);
    if (value.empty()) continue;
    // The first variable that is set decides, as in the C library's look-up.
    const std::string code = LanguageFromLocale(value);
    // A set variable that names no language ends the search: with LC_ALL=C and LANG=ru_RU.UTF-8
    // the answer is "en".
    return code.empty() ? "en" : code;
  }
  return "en";
}

namespace {
std::optional<std::string>& RegionOverride() {
  static std::optional<std::string> region;
  return region;
}
}  // namespace

std::string Device::RegionFromLocale(std::string_view locale) {
  // language[_REGION][.codeset][@modifier], or language-REGION.
  const size_t cut = locale.find_first_of(".@");
  // The codeset and modifier go first, so "sr_RS@latin" becomes "sr_RS" and then "RS". With
  // neither present, cut is npos and substr keeps the whole name.
  std::string_view name = locale.substr(0, cut);
  const size_t sep = name.find_first_of("_-");
  if (sep == std::string_view::npos) return {};
  std::string region(name.substr(sep + 1));
  // Only two-letter regions pass: "zh-Hant-TW" leaves "Hant-TW" and "es-419" leaves "419", and
  // both give an empty result.
  if (region.size() != 2) return {};
  for (char& c : region) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return region;
}

std::string Device::Region() {
  // Any override that holds a value wins, even an empty string; nullopt goes back to the locale
  // variables.
  if (RegionOverride()) return *RegionOverride();
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = Env(name);
    if (!value.empty()) return RegionFromLocale(value);
  }
  return {};
}

void Device::SetRegionOverride(std::optional<std::string> region) { RegionOverride() = std::move(region); }

void Device::SetLanguageOverride(std::string_view code) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  s.language = std::string(code);
}

bool Device::IsNetworkReachable() {
  {
    DeviceState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.reachable) return *s.reachable;
  }
  // This only reads the local routing tables and sends nothing, so true means a route exists, not
  // that a server answers.
  return HasDefaultRoute();
}

void Device::SetNetworkReachableOverride(bool reachable) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  s.reachable = reachable;
}

void Device::ClearNetworkReachableOverride() {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  s.reachable.reset();
}

bool Device::IsHeadless() {
  {
    DeviceState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.headless) return *s.headless;
  }
  const std::string driver = Env("SDL_VIDEODRIVER");
  if (driver == "offscreen" || driver == "dummy") return true;
  // One named display is enough to count as not headless.
  return Env("DISPLAY").empty() && Env("WAYLAND_DISPLAY").empty();
}

void Device::SetHeadless(bool headless) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  s.headless = headless;
}

std::string Device::NoDisplayReason(std::string_view videoDriverSetting, std::string_view display,
                                    std::string_view waylandDisplay, std::string_view currentDriver) {
  // This test comes first, so even SDL_VIDEODRIVER=dummy gives no reason here, while IsHeadless
  // answers true for it unless pinned.
  if (!videoDriverSetting.empty()) return {};
  if (currentDriver == "offscreen" || currentDriver == "dummy")
    return "SDL found only its " + std::string(currentDriver) + " video driver";
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  if (display.empty() && waylandDisplay.empty()) return "DISPLAY and WAYLAND_DISPLAY are unset";
#else
  (void)display;
  (void)waylandDisplay;
#endif
  return {};
}

std::string Device::NoDisplayReason() {
  // SDL has a current driver only once video has started. The null case is passed on as "" because
  // a string_view cannot be built from a null pointer.
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  return NoDisplayReason(Env("SDL_VIDEODRIVER"), Env("DISPLAY"), Env("WAYLAND_DISPLAY"), driver ? driver : "");
}

std::filesystem::path Device::AssetsRoot() {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.assetsRoot.empty()) return s.assetsRoot;
#ifdef CROWDLOCK_SOURCE_ASSETS
  return CROWDLOCK_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

void Device::SetAssetsRoot(const std::filesystem::path& folder) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  s.assetsRoot = folder;
}

std::filesystem::path Device::StreamingAssetsPath() {
  {
    // The lock must end with this block: AssetsRoot takes the same non-recursive mutex, and
    // calling it while still holding the lock would deadlock.
    DeviceState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.streamingAssets.empty()) return s.streamingAssets;
  }
  return AssetsRoot() / "StreamingAssets";
}

void Device::SetStreamingAssetsPath(const std::filesystem::path& folder) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  s.streamingAssets = folder;
}

}  // namespace eng
