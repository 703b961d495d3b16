/*
 * Reads TrueType files with stb_truetype and answers metric, glyph and bitmap queries from the
 * parsed data. Load shares fonts through a cache of weak pointers, and Default builds on it to
 * join the interface font to its fallback. Metrics and bitmaps both scale by the em height, so
 * layout and drawn glyphs agree. Advance, Kerning and Rasterize look at this font alone; Resolve
 * is what walks the fallback chain to pick a font for a character.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>
#include <map>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wcast-qual"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/platform/Log.h"

#ifndef CROWDLOCK_SOURCE_ASSETS
#define CROWDLOCK_SOURCE_ASSETS "assets"
#endif

namespace eng {

struct Font::Impl {
  std::vector<unsigned char> bytes;
  // Points into `bytes`, which must therefore stay unchanged for as long as the font lives.
  stbtt_fontinfo info{};
  float unitsPerEm = 1.0f;
  int ascent = 0, descent = 0, lineGap = 0;
};

namespace {
std::string gFontsFolder = CROWDLOCK_SOURCE_ASSETS "/Resources/Fonts";
// Shared by path; weak so an unused font can go.
std::map<std::string, std::weak_ptr<Font>>& Loaded() {
  static std::map<std::string, std::weak_ptr<Font>> loaded;
  return loaded;
}
}  // namespace

Font::Font() : _impl(std::make_unique<Impl>()) {
  // Ids count up and are not handed back when a font dies, so glyphs cached under a dead font's id
  // are not mistaken for a new font's.
  static uint32_t nextId = 1;
  _id = nextId++;
}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
  auto& loaded = Loaded();
  if (auto it = loaded.find(path); it != loaded.end())
    if (auto font = it->second.lock()) return font;

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Font::Load: cannot open '" + path + "'");
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->_path = path;
  Impl& impl = *font->_impl;
  impl.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file gets -1 at once, so stb_truetype is never given an empty buffer to read.
  int offset = impl.bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl.bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl.info, impl.bytes.data(), offset)) {
    Log::Error("Font::Load: '" + path + "' is not a TrueType font");
    return nullptr;
  }
  // The scale for an em of one pixel is 1 / unitsPerEm, so its inverse recovers the units: 1/2048
  // gives 2048.
  impl.unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
  stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
  loaded[path] = font;
  return font;
}

void Font::SetFontsFolder(std::string folder) { gFontsFolder = std::move(folder); }

std::shared_ptr<Font> Font::Default() {
  static std::weak_ptr<Font> cached;
  static std::string cachedFolder;
  // The folder is compared as well, so a change through SetFontsFolder takes effect on the next
  // call even while the old font is still in use.
  if (auto font = cached.lock(); font && cachedFolder == gFontsFolder) return font;
  auto main = Load(gFontsFolder + "/DejaVuSans-Bold.ttf");
  if (!main) return nullptr;
  // Load may return a font that is already in use, so a fallback set earlier is kept. If the
  // fallback file cannot be loaded, the main font is still returned without one.
  if (!main->Fallback()) main->SetFallback(Load(gFontsFolder + "/DroidSansFallbackFull.ttf"));
  cached = main;
  cachedFolder = gFontsFolder;
  return main;
}

void Font::SetFallback(std::shared_ptr<Font> fallback) {
  // Walks the new chain looking for this font. With A falling back to B, giving B the fallback A
  // meets B on the walk and is refused; a loop would make Resolve run forever for a missing glyph
  // and keep both fonts alive.
  for (const Font* f = fallback.get(); f; f = f->_fallback.get()) {
    if (f == this) {
      Log::Error("Font::SetFallback: '" + _path + "' would fall back to itself; ignored");
      return;
    }
  }
  _fallback = std::move(fallback);
}

bool Font::HasGlyph(char32_t codepoint) const {
  // Index 0 is the font's missing-glyph box, so it counts as not found.
  return stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint)) != 0;
}

const Font& Font::Resolve(char32_t codepoint) const {
  for (const Font* f = this; f; f = f->_fallback.get())
    if (f->HasGlyph(codepoint)) return *f;
  return *this;
}

float Font::Ascent(float size) const { return static_cast<float>(_impl->ascent) * size / _impl->unitsPerEm; }
float Font::Descent(float size) const { return static_cast<float>(_impl->descent) * size / _impl->unitsPerEm; }
float Font::LineHeight(float size) const {
  // Descent is negative, so subtracting it adds its depth: ascent 1900, descent -500 and gap 0 in
  // a 2048-unit em make 46.875 at size 40.
  return static_cast<float>(_impl->ascent - _impl->descent + _impl->lineGap) * size / _impl->unitsPerEm;
}

float Font::Advance(char32_t codepoint, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&_impl->info, static_cast<int>(codepoint), &advance, &bearing);
  return static_cast<float>(advance) * size / _impl->unitsPerEm;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  int k = stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(k) * size / _impl->unitsPerEm;
}

bool Font::Rasterize(char32_t codepoint, int pixelSize, std::vector<uint8_t>& coverage, int& width,
                     int& height, int& offsetX, int& offsetY) const {
  float scale = stbtt_ScaleForMappingEmToPixels(&_impl->info, static_cast<float>(pixelSize));
  int x0, y0, x1, y1;
  stbtt_GetCodepointBitmapBox(&_impl->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
  width = x1 - x0;
  height = y1 - y0;
  // The box is measured from the pen on the baseline with y down, so a glyph rising above the
  // baseline has a negative offsetY.
  offsetX = x0;
  offsetY = y0;
  // A space ends here: its size and offsets are written, but `coverage` keeps its earlier content.
  if (width <= 0 || height <= 0) return false;
  coverage.assign(static_cast<size_t>(width) * height, 0);
  stbtt_MakeCodepointBitmap(&_impl->info, coverage.data(), width, height, width, scale, scale,
                            static_cast<int>(codepoint));
  return true;
}

}  // namespace eng
