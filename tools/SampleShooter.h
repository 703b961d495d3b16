#pragma once
// The screenshot samples' stepper: steps the scene in fixed 1/60 s frames and writes a named
// PNG of the current frame into the sample's folder, counting the writes that failed.
// Header-only; each sample includes it by its own folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/Device.h"

#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

namespace samples {

// What every screenshot sample takes: an output folder, --gles, --language CODE (the texts'
// language; the device's when absent) and --size WxH (the window in points, 540x960 unless
// told). A sample's own flags go through `extra`, which says whether it took the argument.
// Any other flag is refused with the usage rather than taken for a folder.
struct SampleOptions {
  std::filesystem::path folder;
  eng::WindowDesc desc;
  glm::vec2 screen{540.0f, 960.0f};

  bool Parse(int argc, char** argv, const char* usage, const std::function<bool(const std::string&)>& extra = {}) {
    desc.hidden = true;
    for (int i = 1; i < argc; ++i) {
      std::string arg = argv[i];
      int w = 0, h = 0;
      char tail = 0;
      if (arg == "--gles") {
        desc.api = eng::GraphicsApi::Gles30;
      } else if (arg == "--language" && i + 1 < argc) {
        eng::Device::SetLanguageOverride(argv[++i]);
      } else if (arg == "--size" && i + 1 < argc &&
                 std::sscanf(argv[i + 1], "%dx%d%c", &w, &h, &tail) == 2 && w >= 64 && h >= 64 && w <= 8192 &&
                 h <= 8192) {
        ++i;
        desc.width = w;
        desc.height = h;
        screen = {static_cast<float>(w), static_cast<float>(h)};
      } else if (extra && extra(arg)) {
      } else if (arg.rfind("--", 0) == 0 || arg.empty()) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return false;
      } else {
        folder = arg;
      }
    }
    std::filesystem::create_directories(folder);
    return true;
  }
};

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
