#pragma once
// The autopilot plays levels through the real input path and the real screens: it presses
// the menu's start button, drags inside the game screen's drag area along the hint path
// authored in each level, answers a revive offer and takes the win screen's coins, all by
// pressing where those buttons are on screen through the input injector. It never moves
// characters or changes the game itself. It prints one JSON line per finished level, once
// the next level waits in the menu (so the line carries the balance after the reward).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/UiTypes.h"

namespace eng {
class InputInjector;
class Scene;
}

namespace app {

class LockPilot;

// What the autopilot reads of the game each frame; the boot code answers it from the level.
struct LevelView {
  int number = 0;  // 1-based, as the player sees it
  std::string name;
  bool waitingForPress = false;  // the level is shown in the menu and a press starts it
  bool playing = false;          // the match runs and the pointer steers the crowd
  glm::vec3 crowdPosition{0.0f};
  int crowdMembers = 0;        // members in the crowd now
  int finishedCharacters = 0;  // members that reached the finish
  std::vector<glm::vec3> hintPath;
  // Where the screens' buttons are now (screen pixels); empty while they take no input.
  std::optional<eng::UiRect> startButton, dragArea, reviveButton, declineButton, takeButton, loseNextButton,
      offerSkipButton, shopButton, shopCloseButton, shopView, shopCheapestAffordable;
  bool ownsCoinSkin = false;  // a skin sold for coins is owned
  std::string wornSkin;       // id of the skin the crowd wears
  bool screensBlocked = false;  // a popup covers the screens (transition, blocker)
  std::optional<eng::UiRect> rateStar, rateButton;  // the rate popup is up: its top star, then rate
  std::optional<eng::UiRect> privacyToggle, privacyAccept;  // the privacy popup: agree, then accept
  std::optional<eng::UiRect> idleCollect;  // the idle income popup's collect, once pressable
  bool videoReady = false;      // a rewarded video could be shown
  int mainCurrency = 0;         // the main-currency balance
};

struct LevelResult {
  int number = 0;
  std::string name;
  std::string result;      // "win" or "lose"
  std::string finishType;  // the level's finish type
  float playTime = 0.0f;   // seconds of game time from the match start
  int finishedCharacters = 0;
  int lostCharacters = 0;  // crowd members that left the crowd other than through the finish
  int mainCurrency = -1;   // balance after the level and its reward; -1: not known
  std::string skin;        // the worn skin, printed with --shop; empty: not printed
};

class AutopilotGame {
 public:
  virtual ~AutopilotGame() = default;
  virtual std::optional<LevelView> CurrentLevel(eng::Scene& scene) = 0;
  // A level that finished since the last call, once.
  virtual std::optional<LevelResult> TakeFinishedLevel(eng::Scene& scene) = 0;
  // Why no level can be played, or empty while one can.
  virtual std::string UnplayableReason(eng::Scene&) { return {}; }
};

// Where the finger goes: a short drag from the press point toward the target, read on the
// ground plane with the screen's up as the world's forward. The drag stays shorter than the
// input's re-anchoring distance, so the press point remains the reference.
glm::vec2 FingerToward(glm::vec2 pressPoint, float screenWidth, glm::vec3 from, glm::vec3 to);

// One result as a single JSON line (no trailing newline).
std::string ResultLine(const LevelResult& result);

class Autopilot {
 public:
  // How the finger moves: along the level's hint path, or held still at the press point so
  // the crowd runs straight ahead (which shows whether a level's hazards are real).
  enum class Steering { FollowHints, Straight };
  // What it answers when a revive is offered.
  enum class Revive { Decline, Take };
  // What it does in the shop: nothing (it never opens it), or, between levels, buy the
  // cheapest skin sold for coins as soon as one can be paid, once, and wear it.
  enum class Shop { None, BuyCheapest };
  void SetShop(Shop shop) { _shop = shop; }

  // levels: how many levels to play before finishing; 0 plays until quit.
  Autopilot(AutopilotGame& game, int levels, std::FILE* out = stdout, Steering steering = Steering::FollowHints,
            Revive revive = Revive::Decline)
      : _game(&game), _levelsToPlay(levels), _out(out), _steering(steering), _revive(revive) {}

  // Who plays the locks; without one the finger stays off while a lock runs.
  void SetLockPilot(LockPilot* pilot) { _lockPilot = pilot; }
  // Called before every frame: reads the level and queues this frame's pointer events.
  void BeforeFrame(eng::Scene& scene, glm::vec2 screenSize);
  bool Finished() const { return _gaveUp || (_levelsToPlay > 0 && _levelsPlayed >= _levelsToPlay); }
  // A level still running after LevelTimeLimit seconds of play is given up: its line says
  // "unfinished" and the autopilot stops (a straight run can stand at a wall for ever).
  bool GaveUp() const { return _gaveUp; }
  // The game said no level can be played; the reason went to stderr. Also counts as given up.
  bool FoundNothingToPlay() const { return _nothingToPlay; }
  int LevelsPlayed() const { return _levelsPlayed; }
  int LevelsWon() const { return _levelsWon; }

  // A hint point counts as reached within this distance of the crowd (metres).
  static constexpr float ReachDistance = 2.0f;
  static constexpr double LevelTimeLimit = 180.0;  // game seconds of play
  static constexpr int TapGapFrames = 12;          // frames between two taps

 private:
  AutopilotGame* _game;
  int _levelsToPlay;
  std::FILE* _out;
  Steering _steering;
  Revive _revive;
  LockPilot* _lockPilot = nullptr;
  Shop _shop = Shop::None;
  bool _shopVisited = false;  // the shop was looked into during this menu visit
  int _scrollFrame = -1;      // frames into a scrolling drag of the shop's grid; -1: none
  glm::vec2 _scrollFrom{0.0f}, _scrollTo{0.0f};
  // Answers the menu and the shop with --shop; true when it used the pointer this frame.
  bool VisitShop(eng::InputInjector& inject, const LevelView& level);
  int _levelsPlayed = 0;
  int _levelsWon = 0;
  size_t _nextHint = 0;
  bool _pressed = false;
  bool _awaitingStart = false;  // a level finished; the next one has not asked for a press yet
  std::optional<LevelResult> _unprinted;  // finished, printed once the next level is up
  int _clickFrame = TapGapFrames;  // frames since the last tap ended; a tap is down one frame, up the next
  bool _tapping = false;
  bool _saidNoVideo = false;
  glm::vec2 _pressPoint{0.0f};
  glm::vec2 _finger{0.0f};
  // Members counted in the crowd or at the finish on the last frame of play; a drop in the sum
  // is members lost (killed, or strayed out of the crowd).
  int _lastAccounted = -1;
  double _playingSince = -1.0;  // game time the current level's play began, or -1
  bool _gaveUp = false;
  bool _nothingToPlay = false;
  int _lost = 0;

  void CountLosses(const std::optional<LevelView>& level);
  // Taps the middle of `button`; true while a tap is under way or just began.
  bool Tap(eng::InputInjector& inject, const std::optional<eng::UiRect>& button);
  void Print(const LevelResult& result);
};

}  // namespace app
