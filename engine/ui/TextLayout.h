#pragma once
// Lays rich text out in a rectangle: picks the font for each character (the main font or
// its fallback), breaks lines at '\n' and, when wrapping, at spaces or around CJK
// characters (which may break anywhere, except before closing punctuation such as "。" or
// after an opening bracket), shrinks the text when asked and it does not fit, and places
// each line by the alignment. Positions are pen positions on the baseline in canvas units.
// Used by Text; testable without GL.
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Font;

struct LaidGlyph {
  char32_t codepoint = 0;
  const Font* font = nullptr;
  glm::vec2 pen{0.0f};  // baseline origin, canvas units
  Color color;
  int line = 0;
};

struct TextLayoutSettings {
  float size = 40.0f;  // em height, canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  // When the text does not fit the rectangle at `size`, it shrinks, down to this em height
  // at most; 0 (or not below `size`) keeps the size. Translations run longer than the
  // English a layout was drawn for.
  float minSize = 0.0f;
};

struct TextLayoutResult {
  std::vector<LaidGlyph> glyphs;     // visible characters only (no spaces or breaks)
  std::vector<float> lineWidths;     // without trailing spaces
  float lineHeight = 0.0f;
  glm::vec2 size{0.0f};              // the block: widest line by all lines
  float fontSize = 0.0f;             // em height laid out at (below the asked size when shrunk)
  bool fits = true;                  // no word cut, nothing past the rectangle
};

// Reuses the buffers of `out`.
void LayoutText(const RichText& text, const Font& font, const TextLayoutSettings& settings, const UiRect& rect,
                TextLayoutResult& out);
// Size of the text unwrapped (the preferred size for layout).
glm::vec2 MeasureText(const RichText& text, const Font& font, const TextLayoutSettings& settings);

}  // namespace eng
