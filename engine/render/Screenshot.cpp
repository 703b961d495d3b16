/*
 * Draws a scene through a temporary hidden window and turns bottom-up pixels into a PNG file.
 * RenderFramesToPng lends the scene's Renderer to that window, steps the scene, captures, then
 * puts the rendering flag and the earlier window back. WritePng checks the buffer, writes a
 * temporary file and renames it over the target.
 */
#include "engine/render/Screenshot.h"

#include <cstdio>
#include <filesystem>

#include <stb_image_write.h>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace eng {

bool WritePng(const std::string& path, const glm::ivec2& size, const std::vector<uint8_t>& rgba) {
  if (path.empty()) {
    Log::Error("Screenshot: no file name given");
    return false;
  }
  // The sides are widened to size_t before multiplying, so a large size cannot overflow int. A 2x2
  // image needs exactly 16 bytes.
  if (size.x <= 0 || size.y <= 0 || rgba.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4) {
    Log::Error("Screenshot '" + path + "': pixel data does not match " + std::to_string(size.x) + "x" +
               std::to_string(size.y));
    return false;
  }
  std::error_code ec;
  std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string temporary = path + ".tmp";
  // The last row first: PNG rows run top to bottom.
  const int stride = size.x * 4;
  // With the negative stride the writer walks backwards through the buffer: a 4x3 image has stride
  // 16, so it starts at byte 32, then reads rows at 16 and 0.
  const uint8_t* lastRow = rgba.data() + static_cast<size_t>(size.y - 1) * static_cast<size_t>(stride);
  if (!stbi_write_png(temporary.c_str(), size.x, size.y, 4, lastRow, -stride)) {
    Log::Error("Screenshot: cannot write '" + temporary + "'");
    std::filesystem::remove(temporary, ec);
    return false;
  }
  // A successful rename clears ec, so an error left by create_directories does not count here.
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    Log::Error("Screenshot: cannot move '" + temporary + "' to '" + path + "': " + ec.message());
    std::filesystem::remove(temporary, ec);
    return false;
  }
  Log::Info("Screenshot: wrote '" + path + "' (" + std::to_string(size.x) + "x" + std::to_string(size.y) + ")");
  return true;
}

bool RenderFramesToPng(Scene& scene, const WindowDesc& desc, int frames, const std::string& path, float step) {
  if (frames < 1) {
    Log::Warning("Screenshot: " + std::to_string(frames) + " frames asked; rendering 1");
    frames = 1;
  }
  WindowDesc hidden = desc;
  hidden.hidden = true;
  hidden.vsync = false;
  std::unique_ptr<Window> window = Window::Create(hidden);
  if (!window) {
    Log::Error("Screenshot: no window for '" + path + "'");
    return false;
  }
  Renderer* renderer = scene.GetOrAddSystem<Renderer>();
  Window* previous = renderer->GetWindow();
  if (!renderer->Attach(*window)) return false;
  bool wasRendering = scene.RenderingEnabled();
  scene.SetRenderingEnabled(true);
  for (int i = 0; i < frames; ++i) {
    // The result is ignored, so a close request does not cut the run short, and without a scene
    // argument focus changes do not reach the scene.
    window->ProcessEvents();
    scene.Step(step);
  }
  // Capture has to come before Detach, while the renderer still holds the hidden window.
  bool ok = renderer->CaptureToPng(path);
  scene.SetRenderingEnabled(wasRendering);
  renderer->Detach();
  if (previous) renderer->Attach(*previous);
  return ok;
}

}  // namespace eng
