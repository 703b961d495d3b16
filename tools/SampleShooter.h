#pragma once
// The screenshot samples' stepper: steps the scene in fixed 1/60 s frames and writes a named
// PNG of the current frame into the sample's folder, counting the writes that failed.
// Header-only; each sample includes it by its own folder.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

namespace samples {

struct Shooter {
  eng::Scene& scene;
  std::filesystem::path folder;
  eng::WindowDesc desc;
  int failures = 0;

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) scene.Step(1.0f / 60.0f);
  }
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) scene.Step(1.0f / 60.0f);
    return done();
  }
  void Shot(const std::string& name) {
    std::string path = (folder / (name + ".png")).string();
    if (!eng::RenderFramesToPng(scene, desc, 1, path)) ++failures;
  }
};

}  // namespace samples
