/*
 * Holds RGBA images on the CPU and hands out sprites as regions of them. LoadPng decodes a file,
 * turns its rows over and ends in FromPixels, which checks the byte count against the size. A
 * destroyed texture leaves its GL name in one shared list for the back end to collect.
 */
#include "engine/ui/UiTexture.h"

#include <cstring>

#include "engine/platform/Log.h"
#include "engine/ui/UiStbImage.h"

namespace eng {

UiTexture::UiTexture(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height * 4, 0) {}

UiTexture::~UiTexture() {
  // No GL call is made here, so the last owner may let go without a current context. Zero means
  // nothing was uploaded.
  if (backendId != 0) Released().push_back(backendId);
}

std::vector<uint32_t>& UiTexture::Released() {
  static std::vector<uint32_t> released;
  return released;
}

std::shared_ptr<UiTexture> UiTexture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  // Four bytes per pixel: a 2x3 image needs exactly 24.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("UiTexture::FromPixels: " + std::to_string(rgba.size()) + " bytes do not make a " +
               std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
    return nullptr;
  }
  auto texture = std::make_shared<UiTexture>(width, height);
  texture->_pixels = std::move(rgba);
  return texture;
}

std::shared_ptr<UiTexture> UiTexture::LoadPng(const std::string& path) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  if (!DecodeImageFile(path, w, h, rgba, error)) {
    Log::Error("UiTexture::LoadPng: cannot read '" + path + "': " + error);
    return nullptr;
  }
  // Stored bottom row first, so v = 0 is the bottom of the image as in canvas space.
  std::vector<uint8_t> flipped(rgba.size());
  size_t row = static_cast<size_t>(w) * 4;
  // With h = 3, source row 0 lands in row 2 and row 1 stays in place.
  for (int y = 0; y < h; ++y)
    std::memcpy(flipped.data() + row * (h - 1 - y), rgba.data() + row * y, row);
  return FromPixels(w, h, std::move(flipped));
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<UiTexture> texture, glm::vec4 border) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->pixels = {{0.0f, 0.0f}, {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}};
  sprite->border = border;
  sprite->texture = std::move(texture);
  return sprite;
}

UiRect Sprite::Uv() const {
  if (!texture) return {{0.0f, 0.0f}, {1.0f, 1.0f}};
  glm::vec2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
  // Pixels 16 to 32 of a 64 pixel wide texture give u from 0.25 to 0.5.
  return {pixels.min / size, pixels.max / size};
}

}  // namespace eng
