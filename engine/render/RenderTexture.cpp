/*
 * Pairs a checked size with an ordinary texture and refreshes that texture after each draw; the
 * framebuffer itself belongs to the renderer.
 */
#include "engine/render/RenderTexture.h"

#include <span>

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace eng {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
    Log::Error("RenderTexture '" + name + "': size " + std::to_string(width) + "x" + std::to_string(height) +
               " is outside 1..4096");
    return nullptr;
  }
  // make_shared cannot reach the private constructor, hence the plain new.
  std::shared_ptr<RenderTexture> target(new RenderTexture());
  target->_size = {width, height};
  target->_texture = Texture::Create(width, height, {}, std::move(name));
  if (!target->_texture) return nullptr;
  return target;
}

// The caller must pass width x height x 4 tightly packed bytes: a 256x128 target reads 131072.
void RenderTexture::TakeDrawnPixels(const uint8_t* rgba) {
  size_t bytes = static_cast<size_t>(_size.x) * static_cast<size_t>(_size.y) * 4;
  _texture->Update(0, 0, _size.x, _size.y, std::span<const uint8_t>(rgba, bytes));
  ++_framesDrawn;
}

}  // namespace eng
