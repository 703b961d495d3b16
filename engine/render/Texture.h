#pragma once
// An RGBA8 texture: made from pixels, a PNG file, or empty and filled in pieces (the
// interface's glyph atlas). It keeps its pixels on the CPU and uploads what changed when it
// is next bound, so it can be made before a window exists and survives a new GL context.
// Rows run bottom to top, as GL reads them (a loaded PNG is flipped to match).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"

namespace eng {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

struct TextureGpu;

class Texture : public Object {
 public:
  // `pixels` holds width x height RGBA8 texels, or is empty for a transparent black texture.
  // Null (and logged) when the size or pixel count is wrong.
  static std::shared_ptr<Texture> Create(int width, int height, std::span<const uint8_t> pixels = {},
                                         std::string name = "Texture");
  // Null (and logged with the path) when the file is missing or not an image.
  static std::shared_ptr<Texture> LoadPng(const std::string& path);
  // A PNG from the resource folder ("Textures/Crate.png"), shared by file while anything
  // holds it (materials and sprites naming one image get one texture). Null, with the reason
  // in `error`, for a missing file, a bad image or a path that leaves the folder.
  static std::shared_ptr<Texture> LoadResource(const std::string& resourcePath, std::string& error);
  ~Texture() override;

  // Replaces a rectangle of texels; false (and logged) when it falls outside the texture
  // or the pixel count does not match.
  bool Update(int x, int y, int width, int height, std::span<const uint8_t> pixels);

  int Width() const { return _width; }
  int Height() const { return _height; }
  glm::ivec2 Size() const { return {_width, _height}; }
  const std::vector<uint8_t>& Pixels() const { return _pixels; }
  glm::vec4 PixelAt(int x, int y) const;

  void SetFilter(TextureFilter filter);
  void SetWrap(TextureWrap wrap);

  // Uploads pending changes and binds to the texture unit; needs a live GL context. Returns
  // the GL texture name (for the interface's own draw code).
  uint32_t Bind(int unit = 0);

 private:
  Texture() = default;

  int _width = 0, _height = 0;
  std::vector<uint8_t> _pixels;
  TextureFilter _filter = TextureFilter::Linear;
  TextureWrap _wrap = TextureWrap::Clamp;
  // Changed region waiting for upload (empty when min > max).
  glm::ivec2 _dirtyMin{0}, _dirtyMax{-1};
  bool _samplingDirty = true;
  uint64_t _generation = 0;
  uint32_t _name = 0;
};

}  // namespace eng
