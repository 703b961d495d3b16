#pragma once
// The autopilot's hands on a lock: while a lock's screen is up it plays the lock through the
// injected pointer, reading only what a player sees of it. The simple lock: the arrow's angle
// and the zones on the bar; it circles the finger round the pick to the next closed zone and
// holds it there. The electro lock: where the plugs and sockets are and their colours; it drags
// the plug whose colour a socket shows into it, tries any plug in a socket that shows no colour
// yet, and pulls a plug that lit nothing back out. The fingerprint lock: the printed keys and
// the hint cells; it drags the scanner onto each print, then types the digits the cells show
// and presses enter. Screen positions come through the main camera.
//
// Skipping taps the lock screen's skip button (a rewarded video); idling lets the countdown
// run out.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/CommandLine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiTypes.h"

namespace eng {
class InputInjector;
class Node;
class Scene;
}  // namespace eng

namespace game {
class BaseLockController;
class ElectroLockController;
class FingerPrintLockController;
class SimpleLockController;
}  // namespace game

namespace app {

// What is on screen of a running lock.
struct LockSight {
  game::BaseLockController* lock = nullptr;  // none while no lock runs
  bool screenUp = false;                     // its screen takes input, so drags reach it
  std::optional<eng::UiRect> skipButton;     // screen pixels, while it takes presses
  std::optional<eng::UiRect> tutorialClose;  // the lock's tutorial is up: its close button
};

class LockPilot {
 public:
  using Look = std::function<LockSight(eng::Scene&)>;

  explicit LockPilot(LockPlay play, Look look = LookAtRunningLock, std::FILE* notes = stderr)
      : _play(play), _look(std::move(look)), _notes(notes) {}

  // Called before every frame. True while a lock is up or the pilot still holds the pointer:
  // the caller then leaves the pointer alone this frame.
  bool BeforeFrame(eng::Scene& scene, eng::InputInjector& inject);

  // The lock of the level being played, read from its lock controller and the screens.
  static LockSight LookAtRunningLock(eng::Scene& scene);

  static constexpr int TapGapFrames = 12;  // frames between taps, so each lands on its own

 private:
  void Down(eng::InputInjector& inject, glm::vec2 at);
  void Move(eng::InputInjector& inject, glm::vec2 to);
  void Up(eng::InputInjector& inject);
  // A press one frame, its release the next; false while the last tap's gap runs.
  bool Tap(eng::InputInjector& inject, glm::vec2 at);
  void Reset();

  void Simple(eng::Scene& scene, eng::InputInjector& inject, game::SimpleLockController& lock);
  void Electro(eng::Scene& scene, eng::InputInjector& inject, game::ElectroLockController& lock);
  void FingerPrint(eng::Scene& scene, eng::InputInjector& inject, game::FingerPrintLockController& lock);
  void Skip(eng::InputInjector& inject, const LockSight& sight);

  LockPlay _play;
  Look _look;
  std::FILE* _notes;
  eng::Ref<game::BaseLockController> _seen;  // the lock the state below belongs to
  bool _down = false;
  bool _releaseNext = false;  // a tap's press went down last frame
  int _sinceTap = TapGapFrames;
  glm::vec2 _finger{0.0f};
  int _frames = 0;  // frames with this lock's screen up

  // Simple lock: the finger's angle round the pick, and how far the pick turns per degree of it.
  float _fingerAngle = 90.0f;
  float _gain = 0.0f;  // 0 until learned
  float _lastPick = 0.0f;
  float _lastStep = 0.0f;

  // Electro lock: where each plug lay at the start (a pulled plug goes back there), and the
  // drag under way.
  std::vector<glm::vec3> _plugRest;
  eng::Ref<eng::Node> _dragged;
  glm::vec3 _dragTo{0.0f};
  int _dragFrames = 0;
  int _settle = 0;  // frames to wait for a snap before looking again

  bool _skipTapped = false;
  bool _saidNoVideo = false;
};

}  // namespace app
