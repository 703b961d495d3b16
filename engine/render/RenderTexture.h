#pragma once
// A target a camera draws into instead of the screen (live previews on interface screens, icons
// drawn from the scene). The renderer draws every active camera that has one before the
// screen's cameras, into an off-screen buffer of the texture's size, and copies the result
// into Texture(), an ordinary RGBA8 texture that interface images and materials show. Its
// pixels stay on the CPU too, so tools and tests read a drawn frame without a window.
// The copy costs a read-back per drawn frame: keep previews small (a few hundred pixels).
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace eng {

class Texture;

class RenderTexture {
 public:
  // Null (and logged) for a size that is not positive or above 4096.
  static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = "RenderTexture");

  glm::ivec2 Size() const { return _size; }
  // Never null for a created target; transparent black until the first draw.
  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
  // How many frames were drawn into it (0: none yet).
  uint64_t FramesDrawn() const { return _framesDrawn; }
  // Called by the renderer after a draw, with the drawn pixels (rows bottom to top).
  void TakeDrawnPixels(const uint8_t* rgba);

 private:
  RenderTexture() = default;
  glm::ivec2 _size{0};
  std::shared_ptr<Texture> _texture;
  uint64_t _framesDrawn = 0;
};

}  // namespace eng
