/*
 * Keeps an RGBA8 image in memory and mirrors it to a GL texture on demand. Create, LoadPng and
 * LoadResource fill the pixels; Update changes a rectangle and widens the dirty region; SetFilter
 * and SetWrap only raise a flag. None of these touch GL texture state: Bind does that work,
 * sending pending changes or rebuilding the whole texture when its context generation is no longer
 * alive.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include <stb_image.h>

#include "engine/content/Resources.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderInternal.h"

namespace eng {

std::shared_ptr<Texture> Texture::Create(int width, int height, std::span<const uint8_t> pixels, std::string name) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Log::Error("Texture '" + name + "': size " + std::to_string(width) + "x" + std::to_string(height) +
               " is out of range");
    return nullptr;
  }
  size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  // An empty span is accepted and means zero-filled; otherwise the size must match exactly, for
  // example 16 bytes for 2x2.
  if (!pixels.empty() && pixels.size() != bytes) {
    Log::Error("Texture '" + name + "': " + std::to_string(pixels.size()) + " bytes of pixels for " +
               std::to_string(bytes));
    return nullptr;
  }
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<Texture> texture(new Texture());
  texture->SetName(std::move(name));
  texture->_width = width;
  texture->_height = height;
  if (pixels.empty())
    texture->_pixels.assign(bytes, 0);
  else
    texture->_pixels.assign(pixels.begin(), pixels.end());
  texture->_dirtyMin = {0, 0};
  texture->_dirtyMax = {width - 1, height - 1};
  return texture;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The flag applies to the calling thread only, so it is set before each load here.
  stbi_set_flip_vertically_on_load_thread(1);
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("Texture: cannot load '" + path + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return nullptr;
  }
  // Create copies the pixels, so the decoder's buffer can be freed whether or not a texture came
  // back. The 4 passed to stbi_load forces four channels, whatever the file holds.
  auto texture = Create(w, h, {data, static_cast<size_t>(w) * static_cast<size_t>(h) * 4}, path);
  stbi_image_free(data);
  return texture;
}

std::shared_ptr<Texture> Texture::LoadResource(const std::string& resourcePath, std::string& error) {
  // Weak pointers let a texture die with its last user; an expired entry is overwritten by the
  // next load of that file.
  static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
  std::string file;
  if (!Resources::FileFor(resourcePath, file, error)) return nullptr;
  // Keyed by the file, so the same image under two spellings of its path is one texture.
  if (auto it = cache.find(file); it != cache.end())
    if (auto held = it->second.lock()) return held;
  if (!std::filesystem::is_regular_file(file)) {
    error = "no image at \"" + resourcePath + "\"";
    return nullptr;
  }
  std::shared_ptr<Texture> texture = Texture::LoadPng(file);
  if (!texture) {
    error = "\"" + resourcePath + "\" is not a readable PNG image";
    return nullptr;
  }
  texture->SetName(resourcePath);
  cache[file] = texture;
  return texture;
}

Texture::~Texture() {
  if (gl::Alive(_generation)) {
    GLuint name = _name;
    glDeleteTextures(1, &name);
  }
}

bool Texture::Update(int x, int y, int width, int height, std::span<const uint8_t> pixels) {
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > _width || y + height > _height) {
    Log::Error("Texture '" + Name() + "': update " + std::to_string(width) + "x" + std::to_string(height) +
               " at " + std::to_string(x) + "," + std::to_string(y) + " falls outside " +
               std::to_string(_width) + "x" + std::to_string(_height));
    return false;
  }
  if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("Texture '" + Name() + "': update of " + std::to_string(width) + "x" + std::to_string(height) +
               " got " + std::to_string(pixels.size()) + " bytes");
    return false;
  }
  // The source rows are packed while the target rows are _width apart, so each is copied on its
  // own. In a texture 8 wide, a rectangle at (2,1) starts at byte (1*8+2)*4 = 40.
  for (int row = 0; row < height; ++row)
    std::memcpy(&_pixels[(static_cast<size_t>(y + row) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4],
                &pixels[static_cast<size_t>(row) * static_cast<size_t>(width) * 4], static_cast<size_t>(width) * 4);
  // An empty region is replaced, not merged: its min of (0,0) would otherwise stretch an update at
  // (5,5) back to the corner.
  if (_dirtyMin.x > _dirtyMax.x) {
    _dirtyMin = {x, y};
    _dirtyMax = {x + width - 1, y + height - 1};
  } else {
    // The region is one bounding box, so single texels changed at (0,0) and (9,9) mark everything
    // between them.
    _dirtyMin = glm::min(_dirtyMin, glm::ivec2(x, y));
    _dirtyMax = glm::max(_dirtyMax, glm::ivec2(x + width - 1, y + height - 1));
  }
  return true;
}

glm::vec4 Texture::PixelAt(int x, int y) const {
  // Coordinates outside the image read the nearest edge texel.
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  const uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetFilter(TextureFilter filter) {
  _filter = filter;
  _samplingDirty = true;
}

void Texture::SetWrap(TextureWrap wrap) {
  _wrap = wrap;
  _samplingDirty = true;
}

uint32_t Texture::Bind(int unit) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  // True on the first bind and after the context was replaced; the CPU copy is enough to rebuild
  // the texture.
  if (!gl::Alive(_generation)) {
    GLuint name = 0;
    glGenTextures(1, &name);
    _name = name;
    _generation = gl::LiveGeneration();
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    // The full upload already carried any pending changes, so the region is emptied. Filter and
    // wrap belong to the GL object and must be set again on the new one.
    _dirtyMax = {-1, -1};
    _dirtyMin = {0, 0};
    _samplingDirty = true;
  } else {
    glBindTexture(GL_TEXTURE_2D, _name);
  }
  if (_dirtyMin.x <= _dirtyMax.x) {
    // Whole rows of the changed band: one upload without a row-length setting ES lacks.
    int y0 = _dirtyMin.y, rows = _dirtyMax.y - _dirtyMin.y + 1;
    // For dirty rows 2 to 5 of a texture 8 wide, this sends 4 rows starting at byte 2*8*4 = 64.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, _width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    &_pixels[static_cast<size_t>(y0) * static_cast<size_t>(_width) * 4]);
    _dirtyMin = {0, 0};
    _dirtyMax = {-1, -1};
  }
  if (_samplingDirty) {
    GLint filter = _filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    GLint wrap = _wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    _samplingDirty = false;
  }
  return _name;
}

}  // namespace eng
