#pragma once
// Device: what the game asks about the machine it runs on: the player's language, whether
// a network is reachable, whether there is a screen to show things on, and where the
// streaming assets (the shipped "guids" table, localization tables) are. Every answer can
// be pinned by the app or by tests; unpinned answers come from the environment.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Device {
 public:
  // Two- or three-letter lower-case language code ("en", "ru"), from LC_ALL, LC_MESSAGES or
  // LANG in that order; "en" when none names a language ("C", "POSIX", unset).
  static std::string Language();
  static void SetLanguageOverride(std::string_view code);  // empty clears it
  // The language code of a locale name such as "ru_RU.UTF-8" or "pt-BR"; empty when it
  // names none.
  static std::string LanguageFromLocale(std::string_view locale);
  // The region of the device's locale, upper case ("DE" for "de_DE.UTF-8"), from the same
  // variables; empty when the locale names none. The override is for tests ("" clears it).
  static std::string Region();
  static std::string RegionFromLocale(std::string_view locale);
  static void SetRegionOverride(std::optional<std::string> region);

  // True when some network is reachable. Best effort: a default route on any interface.
  static bool IsNetworkReachable();
  static void SetNetworkReachableOverride(bool reachable);
  static void ClearNetworkReachableOverride();

  // True when nothing can be shown to the player (headless runs, CI). Defaults to true
  // when SDL_VIDEODRIVER is "offscreen" or "dummy", or when no display is named.
  static bool IsHeadless();
  static void SetHeadless(bool headless);

  // Why a window would show nothing to the player, or empty when it may show: the system
  // names no display (DISPLAY, WAYLAND_DISPLAY, where those are used), or SDL settled on a
  // video driver that draws nowhere ("offscreen", "dummy"). A driver set in SDL_VIDEODRIVER
  // is the user's choice and always counts as a display. `currentDriver` is SDL's driver once
  // video has started, empty before.
  static std::string NoDisplayReason(std::string_view videoDriverSetting, std::string_view display,
                                     std::string_view waylandDisplay, std::string_view currentDriver);
  // The same from this process's environment and SDL's current video driver.
  static std::string NoDisplayReason();

  // The content folder; CROWDLOCK_SOURCE_ASSETS unless set.
  static std::filesystem::path AssetsRoot();
  static void SetAssetsRoot(const std::filesystem::path& folder);
  // <assets root>/StreamingAssets unless set; an empty path returns to that default.
  static std::filesystem::path StreamingAssetsPath();
  static void SetStreamingAssetsPath(const std::filesystem::path& folder);
};

}  // namespace eng
