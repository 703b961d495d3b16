#include "app/GameLoop.h"

#include <cstdio>

#include "engine/scene/Scene.h"

namespace app {

int RunGame(const Options& options) {
  eng::Scene scene;
  const float step = 1.0f / 60.0f;
  long frames = options.frames.value_or(600);
  for (long i = 0; i < frames; ++i) scene.Step(step);
  std::printf("ran %ld frames headless\n", frames);
  return 0;
}

}  // namespace app
