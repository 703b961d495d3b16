#pragma once
// What the level flow does by itself while the screens lack their controls. Each switch is
// on until the screens code gives the real control and turns it off:
// - MenuStartsOnPress: the first press anywhere in the menu starts the level (the menu
//   screen's start button);
// - PointerDrivesDrag: a press and release during play start and end the crowd's drag
//   ("GameDraggingStart", "GameDraggingEnd"; the game screen's drag area);
// - ResultLeadsToNextLevel: a won level pays its finish reward unmultiplied when it is
//   reported, and a finished level's result stays up for a moment, then the next level is
//   built (the win screen's take and continue, and the lose screen's next button);
// - ReviveOfferDeclined: a revive offer is answered "not taken" as soon as it is shown (the
//   revive screen's video and decline buttons).
namespace game {

struct StandInFlow {
  bool MenuStartsOnPress = true;
  bool PointerDrivesDrag = true;
  bool ResultLeadsToNextLevel = true;
  bool ReviveOfferDeclined = true;

  // The switches of the running game (and of the test that set them).
  static StandInFlow& Current() {
    static StandInFlow flow;
    return flow;
  }
  static void Reset() { Current() = {}; }
};

}  // namespace game
