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
  std::optional<eng::UiRect> OfferSkipButton;  // progress skin offer, no thanks
  std::optional<eng::UiRect> ShopButton;       // menu, opens the shop
  std::optional<eng::UiRect> ShopCloseButton;  // shop
  std::optional<eng::UiRect> ShopView;         // shop, the scrolling grid's window
  // Shop: the cheapest locked skin sold for coins that the balance pays, wherever it is in
  // the grid (it may be scrolled out of the view); empty when none can be paid.
  std::optional<eng::UiRect> ShopCheapestAffordable;
  bool OwnsCoinSkin = false;   // a skin sold for coins is owned already
  std::string WornSkin;        // id of the skin the crowd wears
  std::optional<eng::UiRect> RateStar;       // rate popup: the top star, until a star is chosen
  std::optional<eng::UiRect> RateButton;     // rate popup: its rate button, once a star is chosen
  std::optional<eng::UiRect> PrivacyToggle;  // privacy popup: the agreement toggle, while off
  std::optional<eng::UiRect> PrivacyAccept;  // privacy popup: accept, once the toggle is on
  std::optional<eng::UiRect> IdleCollect;    // idle income popup: the plain collect, once it can be pressed
  std::string CurrentScreen;                 // its class name; empty while none
  bool Blocked = false;                      // a popup (blocker, transition, settings) is up
  bool VideoReady = false;                   // a rewarded video could be shown now
};

ScreensSnapshot ProbeScreens();

}  // namespace game
