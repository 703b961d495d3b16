#pragma once
// Pixels the interface draws from: an RGBA8 image kept on the CPU, uploaded by the UI
// drawing back end when its version changes. Sprites are regions of one. Shared by
// shared_ptr between the images that use it; the GL object is the back end's business.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiTypes.h"

namespace eng {

class UiTexture {
 public:
  UiTexture(int width, int height);
  ~UiTexture();
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;
  // Empty pointer (and an error in the log naming the file) when the PNG cannot be read.
  static std::shared_ptr<UiTexture> LoadPng(const std::string& path);
  static std::shared_ptr<UiTexture> FromPixels(int width, int height, std::vector<uint8_t> rgba);

  int Width() const { return _width; }
  int Height() const { return _height; }
  std::vector<uint8_t>& Pixels() { return _pixels; }
  const std::vector<uint8_t>& Pixels() const { return _pixels; }
  // Call after editing the pixels so the back end uploads them again.
  void MarkChanged() { ++_version; }
  uint64_t Version() const { return _version; }
  bool Smooth() const { return _smooth; }
  void SetSmooth(bool smooth) { _smooth = smooth; }

  // Back-end slot: the GL texture name and the version it holds (0 = none yet).
  mutable uint32_t backendId = 0;
  mutable uint64_t backendVersion = 0;
  // GL names of textures gone since the back end last drew; it deletes them.
  static std::vector<uint32_t>& Released();

 private:
  int _width, _height;
  std::vector<uint8_t> _pixels;
  uint64_t _version = 1;
  bool _smooth = true;
};

// A region of a texture, in pixels with the origin at the texture's bottom-left corner, and
// its nine-slice borders (left, bottom, right, top) in pixels.
struct Sprite {
  std::shared_ptr<UiTexture> texture;
  UiRect pixels;
  glm::vec4 border{0.0f};

  // The whole texture.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<UiTexture> texture, glm::vec4 border = glm::vec4(0.0f));
  glm::vec2 Size() const { return pixels.Size(); }
  // Texture coordinates of the region (v up, as GL samples a bottom-up upload).
  UiRect Uv() const;
  bool HasBorder() const { return border != glm::vec4(0.0f); }
};

}  // namespace eng
