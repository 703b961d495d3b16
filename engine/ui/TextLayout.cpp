/*
 * Breaks text into lines and places each visible character on a baseline, with y growing upwards.
 * BreakLines yields index ranges, WidthOf measures them, and LayoutText walks each range again to
 * set the pens; MeasureText shares the first two steps with wrapping off. The pen walk in
 * LayoutText must add advances and kerning just as AdvanceOf does, or centred and right-aligned
 * lines would not match their measured widths.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace eng {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Scripts written without spaces: a line may break before or after any of these.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

struct Line {
  size_t begin, end;  // [begin, end) into the text, trailing spaces included
};

// Kerning applies only between neighbours on the same line that resolve to the same font, so a
// character's advance can change when its line start moves.
float AdvanceOf(const std::u32string& t, size_t i, size_t lineBegin, const Font& font, float size) {
  const Font& f = font.Resolve(t[i]);
  float a = f.Advance(t[i], size);
  if (i > lineBegin && &font.Resolve(t[i - 1]) == &f) a += f.Kerning(t[i - 1], t[i], size);
  return a;
}

float WidthOf(const std::u32string& t, Line line, const Font& font, float size) {
  size_t end = line.end;
  while (end > line.begin && IsSpace(t[end - 1])) --end;
  float w = 0.0f;
  for (size_t i = line.begin; i < end; ++i) w += AdvanceOf(t, i, line.begin, font, size);
  return w;
}

void BreakLines(const std::u32string& t, const Font& font, const TextLayoutSettings& s, float maxWidth,
                std::vector<Line>& lines) {
  lines.clear();
  size_t begin = 0;
  size_t breakAt = std::u32string::npos;  // the next line may start here
  float x = 0.0f;
  for (size_t i = 0; i < t.size(); ++i) {
    char32_t c = t[i];
    if (c == U'\n') {
      lines.push_back({begin, i});
      begin = i + 1;
      x = 0.0f;
      breakAt = std::u32string::npos;
      continue;
    }
    if (BreaksAnywhere(c) && i > begin) breakAt = i;
    float advance = AdvanceOf(t, i, begin, font, s.size);
    // Spaces never trigger a wrap and may hang past the edge. Requiring i > begin leaves at least
    // one character on each line, however narrow the rectangle.
    if (s.wrap && !IsSpace(c) && i > begin && x + advance > maxWidth) {
      // A word with no break point before it on this line is split at the current character.
      size_t next = breakAt != std::u32string::npos && breakAt > begin ? breakAt : i;
      lines.push_back({begin, next});
      begin = next;
      while (begin < i && IsSpace(t[begin])) ++begin;
      x = 0.0f;
      // Characters carried to the new line are measured again. With advances of 10 and a width of
      // 50, "aaa bbb" overflows at the second b: the line ends at index 4, and x restarts at 10
      // for the b already carried over.
      for (size_t k = begin; k < i; ++k) x += AdvanceOf(t, k, begin, font, s.size);
      breakAt = std::u32string::npos;
      advance = AdvanceOf(t, i, begin, font, s.size);
    }
    x += advance;
    if (IsSpace(c) || BreaksAnywhere(c)) breakAt = i + 1;
  }
  // Runs even for empty text or after a final '\n', so there is always at least one line and the
  // block has its height.
  lines.push_back({begin, t.size()});
}

}  // namespace

void LayoutText(const RichText& text, const Font& font, const TextLayoutSettings& s, const UiRect& rect,
                TextLayoutResult& out) {
  out.glyphs.clear();
  out.lineWidths.clear();
  // Kept between calls to reuse its capacity; BreakLines clears it first.
  thread_local std::vector<Line> lines;
  BreakLines(text.text, font, s, rect.Width(), lines);

  out.lineHeight = font.LineHeight(s.size) * s.lineSpacing;
  float blockHeight = out.lineHeight * static_cast<float>(lines.size());
  // Factor 0 puts the block at the top edge and 1 at the bottom. With height 100, block 40 and
  // factor 0.5, the top sits 30 below the edge.
  float top = rect.max.y - (rect.Height() - blockHeight) * VerticalFactor(s.alignment);
  float baseline = top - font.Ascent(s.size);
  float widest = 0.0f;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float width = WidthOf(text.text, line, font, s.size);
    widest = std::max(widest, width);
    out.lineWidths.push_back(width);
    float x = rect.min.x + (rect.Width() - width) * HorizontalFactor(s.alignment);
    float y = baseline - out.lineHeight * static_cast<float>(li);
    for (size_t i = line.begin; i < line.end; ++i) {
      char32_t c = text.text[i];
      const Font& f = font.Resolve(c);
      if (i > line.begin && &font.Resolve(text.text[i - 1]) == &f) x += f.Kerning(text.text[i - 1], c, s.size);
      // Spaces leave no glyph but still advance the pen below.
      if (!IsSpace(c)) out.glyphs.push_back({c, &f, {x, y}, text.colors[i], static_cast<int>(li)});
      x += f.Advance(c, s.size);
    }
  }
  out.size = {widest, blockHeight};
}

glm::vec2 MeasureText(const RichText& text, const Font& font, const TextLayoutSettings& settings) {
  TextLayoutSettings unwrapped = settings;
  unwrapped.wrap = false;
  thread_local std::vector<Line> lines;
  // The zero width has no effect, since wrapping is off.
  BreakLines(text.text, font, unwrapped, 0.0f, lines);
  float widest = 0.0f;
  for (const Line& line : lines) widest = std::max(widest, WidthOf(text.text, line, font, settings.size));
  return {widest, font.LineHeight(settings.size) * settings.lineSpacing * static_cast<float>(lines.size())};
}

}  // namespace eng
