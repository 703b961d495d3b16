#pragma once
// Colour tags in interface texts: <color=#RRGGBB>, <color=#RRGGBBAA> and named colours
// (<color=red>), closed by </color>, nesting allowed. A tag that is not one of these (an
// unknown name, a bad hex value, a stray </color>) stays in the text as written, so a
// content mistake is visible on screen instead of eating letters; unclosed tags run to
// the end. Used by Text; knows nothing of fonts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace eng {

struct RichText {
  std::u32string text;        // the visible characters
  std::vector<Color> colors;  // one per character
};

// A run of characters in one colour, as indices into RichText::text.
struct ColorSpan {
  size_t begin = 0;
  size_t end = 0;
  Color color;
  bool operator==(const ColorSpan&) const = default;
};

// With richText false the text is taken literally in the base colour.
void ParseRichText(std::string_view source, const Color& baseColor, bool richText, RichText& out);
std::vector<ColorSpan> ColorSpans(const RichText& text);
// "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, cyan,
// magenta, orange, grey/gray, purple, brown, lime, navy, teal, silver, maroon, olive).
std::optional<Color> ParseColor(std::string_view value);

}  // namespace eng
