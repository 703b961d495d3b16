#pragma once
// What the level flow asks of the screens, in one place. Each entry is a hook the screens code
// sets; an unset hook falls back to the level's own stand-in flow: the first press in the menu
// starts the level, a finished level shows its result for a moment and the next level is built,
// and a revive offer without a screen is declined.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

struct LevelServices {
  using Callback = std::function<void()>;

  // Screens. Unset: the stand-in flow of LevelsManager.
  std::function<void(bool isFirstShow)> ShowGameScreen;
  Callback HideGameScreen;
  Callback ShowWinScreen;
  Callback ShowLoseScreen;
  // Shows the revive offer; the callback answers true when the player took the revive.
  std::function<void(std::function<void(bool)> callback)> ShowReviveScreen;

  // True while no menu screen with a start button exists: the first press in the menu
  // starts the level.
  bool MenuStartsOnPress = true;
  // True while no game screen with a drag area exists: a press and release anywhere during
  // play start and end the crowd's drag ("GameDraggingStart", "GameDraggingEnd").
  bool PointerDrivesDrag = true;

  // The hooks of the running game (and of the test that set them).
  static LevelServices& Current();
  static void Reset() { Current() = {}; }
};

}  // namespace game
