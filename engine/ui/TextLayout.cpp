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

// Closing punctuation and small marks that must not begin a line (CJK and Western).
bool NoLineStart(char32_t c) {
  switch (c) {
    case U'，': case U'。': case U'！': case U'？': case U'、': case U'：': case U'；': case U'）': case U'」':
    case U'』': case U'】': case U'〉': case U'》': case U'〕': case U'〗': case U'〙': case U'〛': case U'〞':
    case U'］': case U'｝': case U'＞': case U'．': case U'”': case U'’': case U'…': case U'‥': case U'・':
    case U'ー': case U'〜': case U'～': case U'％': case U'·': case U'‧': case U'ぁ': case U'ぃ': case U'ぅ':
    case U'ぇ': case U'ぉ': case U'っ': case U'ゃ': case U'ゅ': case U'ょ': case U'ァ': case U'ィ': case U'ゥ':
    case U'ェ': case U'ォ': case U'ッ': case U'ャ': case U'ュ': case U'ョ': case U'.': case U',': case U'!':
    case U'?': case U':': case U';': case U')': case U']': case U'}': case U'%':
      return true;
    default:
      return false;
  }
}

// Opening brackets and quotes that must not end a line.
bool NoLineEnd(char32_t c) {
  switch (c) {
    case U'（': case U'「': case U'『': case U'【': case U'〈': case U'《': case U'〔': case U'〖': case U'〘':
    case U'〚': case U'〝': case U'［': case U'｛': case U'＜': case U'“': case U'‘': case U'(': case U'[':
    case U'{': case U'¥': case U'＄': case U'￥':
      return true;
    default:
      return false;
  }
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
                std::vector<Line>& lines, bool* brokeWord = nullptr) {
  lines.clear();
  if (brokeWord) *brokeWord = false;
  size_t begin = 0;
  size_t breakAt = std::u32string::npos;  // the next line may start here
  // A line may start at `p` unless that leaves a closing mark at its start or an opening
  // one at the end of the line before.
  auto mayStartAt = [&](size_t p) {
    return p > begin && p < t.size() && !NoLineStart(t[p]) && !NoLineEnd(t[p - 1]);
  };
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
    if (BreaksAnywhere(c) && mayStartAt(i)) breakAt = i;
    float advance = AdvanceOf(t, i, begin, font, s.size);
    if (s.wrap && !IsSpace(c) && i > begin && x + advance > maxWidth) {
      bool hasBreak = breakAt != std::u32string::npos && breakAt > begin;
      // With no place to break, a closing mark hangs past the edge rather than open a line.
      if (hasBreak || !NoLineStart(c)) {
        if (!hasBreak && brokeWord) *brokeWord = true;
        size_t next = hasBreak ? breakAt : i;
        lines.push_back({begin, next});
        begin = next;
        while (begin < i && IsSpace(t[begin])) ++begin;
        x = 0.0f;
        for (size_t k = begin; k < i; ++k) x += AdvanceOf(t, k, begin, font, s.size);
        breakAt = std::u32string::npos;
        advance = AdvanceOf(t, i, begin, font, s.size);
      } else if (brokeWord) {
        *brokeWord = true;
      }
    }
    x += advance;
    if ((IsSpace(c) || BreaksAnywhere(c)) && mayStartAt(i + 1)) breakAt = i + 1;
  }
  lines.push_back({begin, t.size()});
}

}  // namespace

namespace {

float WidestOf(const std::u32string& t, const std::vector<Line>& lines, const Font& font, float size) {
  float widest = 0.0f;
  for (const Line& line : lines) widest = std::max(widest, WidthOf(t, line, font, size));
  return widest;
}

// Breaks the text at `size` and says whether it stays inside the rectangle: no word cut or
// mark hung past the edge, no line wider than the rectangle, and from the second line on,
// the last line's letters above the bottom (a single line never counts as too tall, since
// labels are often drawn in rectangles a little lower than the font's line).
bool BreaksInside(const std::u32string& t, const Font& font, const TextLayoutSettings& s, float size,
                  const UiRect& rect, std::vector<Line>& lines) {
  TextLayoutSettings at = s;
  at.size = size;
  bool brokeWord = false;
  BreakLines(t, font, at, rect.Width(), lines, &brokeWord);
  if (brokeWord) return false;
  constexpr float Slack = 0.5f;  // canvas units, for rounding in the advances
  if (WidestOf(t, lines, font, size) > rect.Width() + Slack) return false;
  if (lines.size() < 2) return true;
  float lineHeight = font.LineHeight(size) * s.lineSpacing;
  return lineHeight * static_cast<float>(lines.size() - 1) + size <= rect.Height() + Slack;
}

}  // namespace

void LayoutText(const RichText& text, const Font& font, const TextLayoutSettings& s, const UiRect& rect,
                TextLayoutResult& out) {
  out.glyphs.clear();
  out.lineWidths.clear();
  thread_local std::vector<Line> lines;
  float size = s.size;
  out.fits = BreaksInside(text.text, font, s, size, rect, lines);
  if (!out.fits && s.minSize > 0.0f && s.minSize < s.size) {
    // The largest size that fits, to within a percent of the size; the smallest allowed when
    // even that does not fit.
    float low = s.minSize, high = s.size;
    if (BreaksInside(text.text, font, s, low, rect, lines)) {
      while (high - low > s.size * 0.01f) {
        float middle = 0.5f * (low + high);
        if (BreaksInside(text.text, font, s, middle, rect, lines))
          low = middle;
        else
          high = middle;
      }
      out.fits = true;
    }
    size = low;
    BreaksInside(text.text, font, s, size, rect, lines);
  }
  out.fontSize = size;

  out.lineHeight = font.LineHeight(size) * s.lineSpacing;
  float blockHeight = out.lineHeight * static_cast<float>(lines.size());
  float top = rect.max.y - (rect.Height() - blockHeight) * VerticalFactor(s.alignment);
  float baseline = top - font.Ascent(size);
  float widest = 0.0f;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float width = WidthOf(text.text, line, font, size);
    widest = std::max(widest, width);
    out.lineWidths.push_back(width);
    float x = rect.min.x + (rect.Width() - width) * HorizontalFactor(s.alignment);
    float y = baseline - out.lineHeight * static_cast<float>(li);
    for (size_t i = line.begin; i < line.end; ++i) {
      char32_t c = text.text[i];
      const Font& f = font.Resolve(c);
      if (i > line.begin && &font.Resolve(text.text[i - 1]) == &f) x += f.Kerning(text.text[i - 1], c, size);
      if (!IsSpace(c)) out.glyphs.push_back({c, &f, {x, y}, text.colors[i], static_cast<int>(li)});
      x += f.Advance(c, size);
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
