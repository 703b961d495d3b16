#pragma once
// A TrueType font (stb_truetype behind a private implementation) with an optional fallback
// font for the glyphs it lacks, so "关卡 {0}" renders with a Latin main font and a CJK
// fallback. Loaded fonts are shared by path. Metrics take a size in canvas units: the size
// is the font's em height. Used by Text and the glyph atlas.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Loads a .ttf (shared with earlier loads of the same path); empty pointer and an error
  // naming the file when it cannot be read or parsed.
  static std::shared_ptr<Font> Load(const std::string& path);
  // The game's bold interface font with the CJK fallback, from the resource fonts folder.
  static std::shared_ptr<Font> Default();
  // The folder Default() reads from (the source tree's assets until the game sets another).
  static void SetFontsFolder(std::string folder);

  const std::string& Path() const { return _path; }
  uint32_t Id() const { return _id; }

  void SetFallback(std::shared_ptr<Font> fallback);
  const std::shared_ptr<Font>& Fallback() const { return _fallback; }

  bool HasGlyph(char32_t codepoint) const;
  // This font or the first font of the fallback chain that has the glyph; this font (which
  // draws its missing-glyph box) when none has it.
  const Font& Resolve(char32_t codepoint) const;

  // Per size, in canvas units; ascent is positive up, descent negative.
  float Ascent(float size) const;
  float Descent(float size) const;
  float LineHeight(float size) const;
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;

  // A coverage bitmap of the glyph at a pixel size (rows top first), with the offset of its
  // top-left corner from the pen position (x right, y down). False for an empty glyph.
  bool Rasterize(char32_t codepoint, int pixelSize, std::vector<uint8_t>& coverage, int& width,
                 int& height, int& offsetX, int& offsetY) const;

 private:
  struct Impl;
  Font();
  std::unique_ptr<Impl> _impl;
  std::shared_ptr<Font> _fallback;
  std::string _path;
  uint32_t _id = 0;
};

}  // namespace eng
