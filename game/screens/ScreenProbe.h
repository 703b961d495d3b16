#pragma once
// What a player could press right now, read from the screens: for each button the flow
// needs, its rectangle in screen pixels (origin bottom-left, y up, as the pointer) while it
// takes input. The autopilot and the whole-game tests press these; reading never changes
// the game.
#include <optional>
#include <string>

#include "engine/ui/UiTypes.h"

namespace game {

struct ScreensSnapshot {
  std::optional<eng::UiRect> StartButton;    // menu
  std::optional<eng::UiRect> DragArea;       // game screen
  std::optional<eng::UiRect> ReviveButton;   // revive screen, video
  std::optional<eng::UiRect> DeclineButton;  // revive screen, no thanks
  std::optional<eng::UiRect> TakeButton;     // win screen
  std::optional<eng::UiRect> LoseNextButton; // lose screen
  std::optional<eng::UiRect> TutorialClose;  // tutorial screen (before a lock)
  std::string CurrentScreen;                 // its class name; empty while none
  bool Blocked = false;                      // a popup (blocker, transition, settings) is up
  bool VideoReady = false;                   // a rewarded video could be shown now
};

ScreensSnapshot ProbeScreens();

}  // namespace game
