#pragma once
// One texture that holds every rasterised glyph the interface has drawn (per font, glyph,
// pixel size and outline width: an outlined text draws each glyph grown by its outline
// behind the glyph itself), packed in shelves, plus a white block for untextured shapes so text and
// flat panels batch together. Glyphs are rasterised on first use; a full atlas is cleared
// and refilled (texts notice through Generation()). Process-wide; main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Font;

struct GlyphEntry {
  UiRect uv;                   // in the atlas texture
  glm::vec2 offset{0.0f};      // top-left corner from the pen, pixels, y down
  glm::vec2 size{0.0f};        // pixels
  bool empty = true;           // a space: nothing to draw
};

class GlyphAtlas {
 public:
  static constexpr int Side = 1024;  // pixels; 4 MB of RGBA

  static GlyphAtlas& Shared();

  // `outline` > 0 gives the glyph's coverage grown by that many pixels in every direction
  // (round corners, a one-pixel soft edge), larger by the outline on each side.
  const GlyphEntry& Get(const Font& font, char32_t codepoint, int pixelSize, int outline = 0);
  static constexpr int MaxOutline = 16;  // pixels
  Texture& AtlasTexture() { return *_texture; }
  glm::vec2 WhiteUv() const { return _whiteUv; }
  // Changes when the atlas was cleared; cached glyph placements are stale then.
  uint64_t Generation() const { return _generation; }
  void Clear();

 private:
  GlyphAtlas();
  bool Place(int w, int h, int& x, int& y);

  struct Key {
    uint32_t font;
    char32_t codepoint;
    int pixelSize;
    int outline;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      const uint64_t h = (static_cast<uint64_t>(k.font) * 0x9E3779B1u) ^ (static_cast<uint64_t>(k.codepoint) << 8) ^
                         static_cast<uint64_t>(k.pixelSize) ^ (static_cast<uint64_t>(k.outline) << 40);
      // Folded where size_t has 32 bits (the browser build): a shift past its width is
      // undefined, and the outline must still count.
      return static_cast<size_t>(sizeof(size_t) >= 8 ? h : h ^ (h >> 32));
    }
  };

  std::shared_ptr<Texture> _texture;
  std::unordered_map<Key, GlyphEntry, KeyHash> _glyphs;
  std::vector<uint8_t> _scratch;  // coverage of the glyph being added
  std::vector<uint8_t> _grown;    // the same grown by an outline
  std::vector<uint8_t> _rgba;     // the same as texels
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
  glm::vec2 _whiteUv{0.0f};
  uint64_t _generation = 1;
};

}  // namespace eng
