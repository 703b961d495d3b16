/*
 * Hands out glyph placements, making each one on its first request: Get rasterises through Font,
 * grows the coverage for an outline, finds room with Place, uploads the texels and remembers the
 * entry. Place only moves forward, so space comes back only through Clear, which drops every entry
 * and raises the generation. A Get that finds the atlas full clears it, so references and texture
 * coordinates from earlier calls hold only until then.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/ui/Font.h"

namespace eng {

namespace {
constexpr int Padding = 1;  // keeps linear filtering from bleeding between glyphs
constexpr int WhiteSide = 4;
// Coverage grown by `r` pixels: each pixel takes the strongest source pixel within r of it,
// fading over the last pixel so the outline's edge is as smooth as the glyph's.
void Grow(const std::vector<uint8_t>& src, int w, int h, int r, std::vector<uint8_t>& out) {
  int ow = w + 2 * r, oh = h + 2 * r;
  out.assign(static_cast<size_t>(ow) * oh, 0);
  // The weight is r + 1 minus the distance, held to 0..1, so it reaches zero at r + 1. For r = 2,
  // a source pixel 2 away counts fully, one at (2, 1) about 0.76 and one 3 away not at all.
  int reach = r + 1;
  std::vector<float> weight(static_cast<size_t>(2 * reach + 1) * (2 * reach + 1));
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      weight[static_cast<size_t>(dy + reach) * (2 * reach + 1) + (dx + reach)] =
          std::clamp(static_cast<float>(r) + 1.0f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      float best = 0.0f;
      // Full coverage cannot be beaten, so the remaining rows are skipped.
      for (int dy = -reach; dy <= reach && best < 255.0f; ++dy) {
        // The output has a border of r pixels, so output pixel r lies over source pixel 0.
        int sy = y - r + dy;
        if (sy < 0 || sy >= h) continue;
        for (int dx = -reach; dx <= reach; ++dx) {
          int sx = x - r + dx;
          if (sx < 0 || sx >= w) continue;
          float v = src[static_cast<size_t>(sy) * w + sx] * weight[static_cast<size_t>(dy + reach) * (2 * reach + 1) + (dx + reach)];
          best = std::max(best, v);
        }
      }
      out[static_cast<size_t>(y) * ow + x] = static_cast<uint8_t>(std::lround(best));
    }
}

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() { Clear(); }

void GlyphAtlas::Clear() {
  _glyphs.clear();
  // White with zero coverage, so filtering at glyph edges fades to white, not black.
  std::vector<uint8_t> px(static_cast<size_t>(Side) * Side * 4, 255);
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;
  for (int y = 0; y < WhiteSide; ++y)
    for (int x = 0; x < WhiteSide; ++x) px[(static_cast<size_t>(y) * Side + x) * 4 + 3] = 255;
  // Refilled in place: batches built earlier in this frame hold the texture by address.
  if (_texture)
    _texture->Update(0, 0, Side, Side, px);
  else
    _texture = Texture::Create(Side, Side, px, "GlyphAtlas");
  // The middle of the white block, so linear filtering there reads only opaque white texels.
  _whiteUv = glm::vec2(WhiteSide * 0.5f / Side);
  // The first shelf starts beside the white block, which glyphs would otherwise overwrite.
  _shelfX = WhiteSide + Padding;
  _shelfY = 0;
  _shelfHeight = WhiteSide;
  ++_generation;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w + Padding > Side || h + Padding > Side) return false;
  if (_shelfX + w + Padding > Side) {
    // Closes the shelf and opens one above it: a shelf at 0 with height 40 puts the next at 41.
    // Room left at the end of the old shelf is not used again.
    _shelfY += _shelfHeight + Padding;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  if (_shelfY + h + Padding > Side) return false;
  x = _shelfX;
  y = _shelfY;
  _shelfX += w + Padding;
  _shelfHeight = std::max(_shelfHeight, h);
  return true;
}

const GlyphEntry& GlyphAtlas::Get(const Font& font, char32_t codepoint, int pixelSize, int outline) {
  // Clamped before the key is built, so outlines of 16 and 20 share one entry.
  outline = std::clamp(outline, 0, MaxOutline);
  Key key{font.Id(), codepoint, pixelSize, outline};
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

  GlyphEntry entry;
  int w = 0, h = 0, ox = 0, oy = 0;
  if (font.Rasterize(codepoint, pixelSize, _scratch, w, h, ox, oy)) {
    if (outline > 0) {
      Grow(_scratch, w, h, outline, _grown);
      _scratch.swap(_grown);
      w += 2 * outline;
      h += 2 * outline;
      // The offset is to the top-left corner, so the added border moves it left and up: with an
      // outline of 2, an offset of 3 becomes 1 while the width grows by 4.
      ox -= outline;
      oy -= outline;
    }
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) {
      Log::Warning("GlyphAtlas: full at " + std::to_string(_glyphs.size()) + " glyphs; cleared");
      Clear();
      // Fails now only if the glyph is too big even for a freshly cleared atlas.
      if (!Place(w, h, x, y)) {
        Log::Error("GlyphAtlas: a glyph of " + std::to_string(w) + "x" + std::to_string(h) +
                   " pixels does not fit the atlas");
        // The empty entry is stored too, so the error is not repeated for this glyph until the
        // next Clear.
        return _glyphs[key] = entry;
      }
    }
    // Texture rows run bottom to top: glyph row 0 (its top) goes highest.
    _rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col)
        _rgba[(static_cast<size_t>(h - 1 - row) * w + col) * 4 + 3] = _scratch[static_cast<size_t>(row) * w + col];
    _texture->Update(x, y, w, h, _rgba);
    float s = static_cast<float>(Side);
    // The lower v is the glyph's bottom edge, because its rows were flipped for the upload.
    entry.uv = {{x / s, y / s}, {(x + w) / s, (y + h) / s}};
    entry.offset = {static_cast<float>(ox), static_cast<float>(oy)};
    entry.size = {static_cast<float>(w), static_cast<float>(h)};
    entry.empty = false;
  }
  // Empty glyphs are remembered as well, so a space is not rasterised on each request.
  return _glyphs[key] = entry;
}

}  // namespace eng
