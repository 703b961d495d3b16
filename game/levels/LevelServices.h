#pragma once
// What the level flow asks of the screens, analytics and sound services, in one place. Each
// entry is a hook the service code sets; an unset hook falls back to what the game can do
// without that service: no screen means the level's own stand-in flow (the first press in the
// menu starts the level, a finished level shows its result for a moment and the next level is
// built), unset analytics write the event as an information line to the log.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace game {

struct AnalyticsParam {
  using ValueType = std::variant<int32_t, float, bool, std::string>;
  std::string Key;
  ValueType Value;
};

struct LevelServices {
  using Callback = std::function<void()>;

  // Screens. Unset: the stand-in flow of LevelsManager.
  std::function<void(bool isFirstShow)> ShowGameScreen;
  Callback HideGameScreen;
  Callback ShowWinScreen;
  Callback ShowLoseScreen;
  // Shows the revive offer; the callback answers true when the player took the revive.
  std::function<void(std::function<void(bool)> callback)> ShowReviveScreen;

  // Analytics: one event to every back end, then everything sent at once.
  std::function<void(const std::string& name, const std::vector<AnalyticsParam>& params)> SendEvent;
  Callback ForceSendAllEvents;

  // True while no menu screen with a start button exists: the first press in the menu
  // starts the level.
  bool MenuStartsOnPress = true;

  // Sound: the level music, started once.
  std::function<void(const std::string& track, float volume, bool loop)> PlayMainAudio;

  // The hooks of the running game (and of the test that set them).
  static LevelServices& Current();
  static void Reset() { Current() = {}; }
};

// The analytics parameters as one line of JSON ({"level_number":1,...}), in their order.
std::string AnalyticsParamsJson(const std::vector<AnalyticsParam>& params);

}  // namespace game
