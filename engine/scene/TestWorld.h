#pragma once
// A scene for tests: steps with a fixed real step so runs are fast and repeatable.
#include "engine/scene/Scene.h"

namespace eng {

class TestWorld : public Scene {
 public:
  static constexpr float DefaultStep = 1.0f / 60.0f;
  using Scene::Step;
  void Step(int frames) { Scene::Step(frames, DefaultStep); }
  // Runs frames until the predicate holds or the frame budget is spent; true if it held.
  template <class Pred>
  bool StepUntil(Pred pred, int maxFrames, float dt = DefaultStep) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Scene::Step(dt);
    }
    return pred();
  }
};

}  // namespace eng
