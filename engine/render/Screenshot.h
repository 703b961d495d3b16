#pragma once
// Screenshots: PNG writing and the app's `--screenshot out.png --frames N [--gles]` path,
// which renders a scene off-screen for a number of frames and writes the last one.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Window.h"

namespace eng {

class Scene;

// RGBA8 pixels, rows bottom to top (as GL reads them). Writes to a temporary file beside
// the target and renames it, so a failed write never leaves half a PNG; false and logged
// on failure.
bool WritePng(const std::string& path, const glm::ivec2& size, const std::vector<uint8_t>& rgba);

// Opens a hidden window from `desc` (its api picks GL or GL ES), attaches the scene's
// Renderer (adding one if the scene has none), steps the scene `frames` times with a fixed
// step, writes the last frame to `path` and detaches again. False and logged when there is
// no context or the file cannot be written.
bool RenderFramesToPng(Scene& scene, const WindowDesc& desc, int frames, const std::string& path,
                       float step = 1.0f / 60.0f);

}  // namespace eng
