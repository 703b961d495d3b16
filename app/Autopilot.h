#pragma once
// The autopilot plays levels through the real input path: it presses, drags and lifts the
// pointer through the input injector, following the hint path authored in each level. It
// never moves characters itself. It prints one JSON line per finished level.
#include <string>

namespace eng {
class Scene;
}

namespace app {

class Autopilot {
 public:
  // levels: how many levels to play before finishing; 0 plays until quit.
  explicit Autopilot(int levels) : _levelsToPlay(levels) {}

  // Called before every frame: reads the level and queues this frame's pointer events.
  void BeforeFrame(eng::Scene& scene);
  bool Finished() const { return _levelsToPlay > 0 && _levelsPlayed >= _levelsToPlay; }
  int LevelsPlayed() const { return _levelsPlayed; }

 private:
  int _levelsToPlay;
  int _levelsPlayed = 0;
};

}  // namespace app
