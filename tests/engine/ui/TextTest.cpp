#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace {

using uitest::UiScene;

// The spans are compared for equality, so colour parts are written as the same n / 255 fractions
// that the tags stand for.
const eng::Color White{1, 1, 1, 1};
const eng::Color Red{1, 0, 0, 1};
const eng::Color Green{0, 128 / 255.0f, 0, 1};
const eng::Color Gold{1, 0xCC / 255.0f, 0, 1};

struct SpanCase {
  const char* source;
  const char* plain;
  std::vector<eng::ColorSpan> spans;
};

TEST(RichText, ColourTagsBecomeSpansAndBadTagsStayVisible) {
  // A span is start, end and colour, with the end not included, counted in characters of the plain
  // text. In "Get 3 keys" the 3 is span 4 to 5. In the last case the tagged 7 starts at 3,
  // although the text before it takes seven bytes. A closing tag returns to the enclosing colour,
  // as the nested case shows with green on both sides of red.
  const SpanCase cases[] = {
      {"no tags", "no tags", {{0, 7, White}}},
      {"Get <color=red>3</color> keys", "Get 3 keys", {{0, 4, White}, {4, 5, Red}, {5, 10, White}}},
      {"<color=#FFCC00>Gold</color>", "Gold", {{0, 4, Gold}}},
      {"<color=#FF000080>x</color>", "x", {{0, 1, {1, 0, 0, 128 / 255.0f}}}},
      {"<COLOR=Green>a<color=red>b</color>c</color>d", "abcd",
       {{0, 1, Green}, {1, 2, Red}, {2, 3, Green}, {3, 4, White}}},
      {"open <color=red>to the end", "open to the end", {{0, 5, White}, {5, 15, Red}}},
      // Mistakes show as written rather than eat letters.
      {"<color=nope>x</color>", "<color=nope>x</color>", {{0, 21, White}}},
      {"<color=#12345>x", "<color=#12345>x", {{0, 15, White}}},
      {"a</color>b", "a</color>b", {{0, 10, White}}},
      {"1 < 2 <b>", "1 < 2 <b>", {{0, 9, White}}},
      {"关卡 <color=red>7</color>", "关卡 7", {{0, 3, White}, {3, 4, Red}}},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.source);
    eng::RichText parsed;
    eng::ParseRichText(c.source, White, true, parsed);
    EXPECT_EQ(eng::EncodeUtf8(parsed.text), c.plain);
    EXPECT_EQ(eng::ColorSpans(parsed), c.spans);
  }
  eng::RichText literal;
  // With tags switched off even a well-formed tag stays in the text.
  eng::ParseRichText("<color=red>x</color>", White, false, literal);
  EXPECT_EQ(eng::EncodeUtf8(literal.text), "<color=red>x</color>");
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(eng::DecodeUtf8("a\xC3\xA9"), U"a\u00e9");
  // In these malformed cases each bad byte gives one replacement character, so two bytes give two
  // and the three-byte surrogate gives three.
  EXPECT_EQ(eng::DecodeUtf8("\xE5\x85"), U"\uFFFD\uFFFD");      // cut short
  EXPECT_EQ(eng::DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");      // overlong '/'
  EXPECT_EQ(eng::DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
  // The result is the length to keep: five bytes minus the three of the last character leaves 2.
  EXPECT_EQ(eng::Utf8DropLast("ab\xE5\x85\xB3"), 2u);
}

TEST(Font, FallsBackToTheCjkFontForGlyphsTheMainFontLacks) {
  auto font = eng::Font::Default();
  ASSERT_TRUE(font) << "bundled fonts missing from assets/Resources/Fonts";
  ASSERT_TRUE(font->Fallback());
  EXPECT_TRUE(font->HasGlyph(U'A'));
  EXPECT_FALSE(font->HasGlyph(U'关'));
  // Addresses are compared, so this checks which font object was chosen and not just that some
  // font has the glyph.
  EXPECT_EQ(&font->Resolve(U'A'), font.get());
  EXPECT_EQ(&font->Resolve(U'关'), font->Fallback().get());
  EXPECT_EQ(&font->Resolve(U'卡'), font->Fallback().get());
  EXPECT_EQ(eng::Font::Load(font->Path()), font);  // shared by path
}

TEST(Font, DigitsShareOneAdvanceSoCountersDoNotJitter) {
  auto font = eng::Font::Default();
  ASSERT_TRUE(font);
  for (char32_t d = U'1'; d <= U'9'; ++d) EXPECT_FLOAT_EQ(font->Advance(d, 56), font->Advance(U'0', 56)) << char(d);
}

TEST(Font, ReportsFilesThatAreNotFonts) {
  eng::LogCapture log;
  EXPECT_FALSE(eng::Font::Load("/nonexistent/font.ttf"));
  EXPECT_FALSE(eng::Font::Load(CROWDLOCK_SOURCE_ASSETS "/Resources/Fonts/LICENSE.md"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "/nonexistent/font.ttf"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "is not a TrueType font"));
}

TEST(TextLayout, WrapsAtSpacesAndAlignsEachLine) {
  auto font = eng::Font::Default();
  ASSERT_TRUE(font);
  eng::RichText text;
  eng::ParseRichText("one two three four", White, true, text);
  eng::TextLayoutSettings s;
  s.size = 40;
  s.alignment = eng::TextAnchor::UpperCenter;
  float wordsWidth = eng::MeasureText(text, *font, s).x;
  // At 60 percent of the measured width the text can't stay on one line but fits on two.
  eng::UiRect rect{{0, 0}, {wordsWidth * 0.6f, 400}};
  eng::TextLayoutResult out;
  eng::LayoutText(text, *font, s, rect, out);
  ASSERT_EQ(out.lineWidths.size(), 2u);
  for (float w : out.lineWidths) EXPECT_LE(w, rect.Width());
  // Centred: the first glyph of each line starts half the spare width in.
  int line = -1;
  for (const eng::LaidGlyph& g : out.glyphs) {
    if (g.line == line) continue;
    line = g.line;
    EXPECT_NEAR(g.pen.x, (rect.Width() - out.lineWidths[line]) * 0.5f, 1e-3f);
  }
  // 3 + 3 + 5 + 4 letters make 15.
  EXPECT_EQ(out.glyphs.size(), 15u);  // letters only
  EXPECT_LT(out.glyphs.back().pen.y, out.glyphs.front().pen.y);

  // A word longer than the line breaks inside; CJK breaks between characters.
  eng::ParseRichText("关卡关卡关卡关卡", White, true, text);
  eng::LayoutText(text, *font, s, {{0, 0}, {100, 400}}, out);
  // The text has no spaces, so these lines can only come from breaks between characters. A lower
  // bound avoids tying the test to exact glyph widths.
  EXPECT_GE(out.lineWidths.size(), 3u);
  for (float w : out.lineWidths) EXPECT_LE(w, 100.0f);
}

// The lines of a layout as text, "|" between them.
std::string LinesOf(const eng::TextLayoutResult& out) {
  std::u32string lines;
  int line = 0;
  for (const eng::LaidGlyph& g : out.glyphs) {
    for (; line < g.line; ++line) lines += U'|';
    lines += g.codepoint;
  }
  return eng::EncodeUtf8(lines);
}

struct BreakCase {
  const char* text;
  float widthInEms;  // the rectangle's width in CJK characters of the font size
  const char* lines;
};

TEST(TextLayout, ClosingPunctuationNeverStartsALineAndOpeningNeverEndsOne) {
  auto font = eng::Font::Default();
  ASSERT_TRUE(font);
  eng::TextLayoutSettings s;
  s.size = 40;
  const float em = font->Resolve(U'关').Advance(U'关', s.size);
  const BreakCase cases[] = {
      // The mark that would open the next line takes the character before it along.
      {"关卡关卡。好", 4.5f, "关卡关|卡。好"},
      {"一二三，四五", 3.5f, "一二|三，四|五"},
      {"甲乙丙！丁", 3.5f, "甲乙|丙！丁"},
      {"甲乙丙？丁", 3.5f, "甲乙|丙？丁"},
      {"甲乙丙、丁", 3.5f, "甲乙|丙、丁"},
      {"甲乙丙：丁", 3.5f, "甲乙|丙：丁"},
      {"甲乙丙；丁", 3.5f, "甲乙|丙；丁"},
      {"甲乙（丙）丁", 3.5f, "甲乙|（丙）|丁"},
      {"说「好」了", 2.5f, "说|「好」|了"},
      {"说『好』了", 2.5f, "说|『好』|了"},
      {"一二三。」四", 3.5f, "一二|三。」|四"},
      // An opening bracket goes down with what it opens.
      {"甲乙（丙丁", 3.5f, "甲乙|（丙丁"},
      {"甲乙「丙", 3.5f, "甲乙|「丙"},
      // Nothing to move: a mark hangs past the edge rather than open a line.
      {"甲。", 1.2f, "甲。"},
      // Plain text breaks as before.
      {"关卡关卡关卡", 2.5f, "关卡|关卡|关卡"},
  };
  eng::RichText text;
  eng::TextLayoutResult out;
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.text);
    eng::ParseRichText(c.text, White, true, text);
    eng::LayoutText(text, *font, s, {{0, 0}, {c.widthInEms * em, 1000}}, out);
    EXPECT_EQ(LinesOf(out), c.lines);
  }
}

TEST(TextLayout, ShrinksToFitWhenAskedAndSaysWhenItDoesNot) {
  auto font = eng::Font::Default();
  ASSERT_TRUE(font);
  eng::TextLayoutSettings s;
  s.size = 40;
  eng::RichText word;
  eng::ParseRichText("Улучшения", White, true, word);
  float wordWidth = eng::MeasureText(word, *font, s).x;
  eng::UiRect narrow{{0, 0}, {wordWidth * 0.8f, 60}};
  eng::TextLayoutResult out;

  // Without a smallest size a word too long for the line is cut.
  eng::LayoutText(word, *font, s, narrow, out);
  EXPECT_FALSE(out.fits);
  EXPECT_EQ(out.fontSize, 40.0f);
  EXPECT_EQ(out.lineWidths.size(), 2u);

  // With one, it shrinks just enough to stay whole.
  s.minSize = 24;
  eng::LayoutText(word, *font, s, narrow, out);
  EXPECT_TRUE(out.fits);
  EXPECT_EQ(out.lineWidths.size(), 1u);
  EXPECT_LE(out.lineWidths[0], narrow.Width());
  EXPECT_NEAR(out.fontSize, 40.0f * 0.8f, 40.0f * 0.02f);

  // Lines that run below the rectangle shrink too; a single line never counts as too tall.
  eng::RichText words;
  eng::ParseRichText("one two three four five six", White, true, words);
  float lineHeight = font->LineHeight(40);
  eng::UiRect lowAndNarrow{{0, 0}, {eng::MeasureText(words, *font, s).x * 0.55f, lineHeight * 1.5f}};
  eng::LayoutText(words, *font, s, lowAndNarrow, out);
  EXPECT_TRUE(out.fits);
  EXPECT_LT(out.fontSize, 40.0f);
  eng::LayoutText(word, *font, s, {{0, 0}, {wordWidth * 2, 10}}, out);
  EXPECT_EQ(out.fontSize, 40.0f);

  // Not even the smallest size fits: laid out at it, and said.
  s.minSize = 36;
  eng::LayoutText(word, *font, s, narrow, out);
  EXPECT_FALSE(out.fits);
  EXPECT_EQ(out.fontSize, 36.0f);
}

TEST(Text, DrawsCjkGlyphsFromTheFallbackAndColoursTheTaggedWord) {
  UiScene s;
  eng::Node* canvas = s.MakeCanvas("Canvas", 0);
  eng::Node* node = s.MakeRect("Label", canvas, {0, 0}, {800, 100});
  auto* text = node->AddComponent<eng::Text>();
  text->SetText("关卡 <color=red>7</color>");
  const eng::TextLayoutResult& layout = text->Layout();
  // The space has no glyph, so index 2 is the tagged 7.
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_EQ(layout.glyphs[0].font, text->GetFont()->Fallback().get());
  EXPECT_EQ(layout.glyphs[2].font, text->GetFont().get());
  EXPECT_EQ(layout.glyphs[2].color, Red);

  const eng::UiDrawList& list = s.ui->BuildDrawList();
  ASSERT_EQ(list.vertices.size(), 12u);  // three glyph quads
  // The glyphs come from two different fonts and still have to be drawn in one batch.
  EXPECT_EQ(list.batches.size(), 1u);
  // Each quad has four vertices, so vertex 8 is the first one of the third glyph.
  EXPECT_EQ(list.vertices[8].color, eng::PackColor(Red));
}

// The rectangle of quad q (four vertices each) in screen pixels, and its colour.
struct QuadInfo {
  glm::vec2 min, max;
  uint32_t color;
};
QuadInfo QuadAt(const eng::UiDrawList& list, size_t q) {
  QuadInfo info{glm::vec2(1e9f), glm::vec2(-1e9f), list.vertices[q * 4].color};
  for (size_t i = q * 4; i < q * 4 + 4; ++i) {
    info.min = glm::min(info.min, list.vertices[i].position);
    info.max = glm::max(info.max, list.vertices[i].position);
  }
  return info;
}

TEST(Text, OutlineAndShadowDrawBehindEveryGlyphInOneBatch) {
  const eng::Color Ink{0.1f, 0.1f, 0.2f, 1.0f};
  const eng::Color Shade{0, 0, 0, 0.5f};
  UiScene s;
  eng::Node* canvas = s.MakeCanvas("Canvas", 0);
  auto* text = s.MakeRect("Label", canvas, {0, 0}, {800, 200})->AddComponent<eng::Text>();
  text->SetText("A B");  // two glyphs and a space that draws nothing
  text->SetFontSize(80);
  text->SetOutlineColor(Ink);
  text->SetShadowColor(Shade);

  struct Case {
    float outline;
    glm::vec2 shadow;
    size_t layers;
  };
  const Case cases[] = {{0, {0, 0}, 1}, {4, {0, 0}, 2}, {0, {3, -5}, 2}, {4, {3, -5}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "outline " << c.outline << " shadow " << c.shadow.x);
    text->SetOutlineWidth(c.outline);
    text->SetShadowOffset(c.shadow);
    const eng::UiDrawList& list = s.ui->BuildDrawList();
    ASSERT_EQ(list.vertices.size(), c.layers * 2 * 4);
    EXPECT_EQ(list.batches.size(), 1u);
    // Layers in order: shadow, outline, then the faces on top.
    size_t face = (c.layers - 1) * 2;
    for (size_t g = 0; g < 2; ++g) {
      QuadInfo fill = QuadAt(list, face + g);
      EXPECT_EQ(fill.color, eng::PackColor(White));
      if (c.outline > 0) {
        QuadInfo ring = QuadAt(list, face - 2 + g);
        EXPECT_EQ(ring.color, eng::PackColor(Ink));
        // Grown by the outline on every side (1:1 canvas, so 4 pixels).
        EXPECT_NEAR(fill.min.x - ring.min.x, 4.0f, 1e-3f);
        EXPECT_NEAR(ring.max.y - fill.max.y, 4.0f, 1e-3f);
      }
      if (c.shadow != glm::vec2(0.0f)) {
        QuadInfo shadow = QuadAt(list, g);
        QuadInfo shape = QuadAt(list, c.outline > 0 ? 2 + g : face + g);
        EXPECT_EQ(shadow.color, eng::PackColor(Shade));
        // Screen y runs down: a shadow 5 units lower is 5 pixels further down.
        EXPECT_NEAR(shadow.min.x - shape.min.x, 3.0f, 1e-3f);
        EXPECT_NEAR(shadow.min.y - shape.min.y, 5.0f, 1e-3f);
        EXPECT_NEAR(shadow.max.x - shadow.min.x, shape.max.x - shape.min.x, 1e-3f);
      }
    }
  }

  // A fading text takes its outline with it.
  text->SetOutlineWidth(4);
  text->SetShadowOffset({0, 0});
  text->SetColor({1, 1, 1, 0.5f});
  const eng::UiDrawList& faded = s.ui->BuildDrawList();
  EXPECT_EQ(QuadAt(faded, 0).color, eng::PackColor({Ink.r, Ink.g, Ink.b, 0.5f}));
}

TEST(Text, OutlineGlyphsCoverTheGlyphAndReachOutByTheOutline) {
  auto font = eng::Font::Default();
  ASSERT_TRUE(font);
  eng::GlyphAtlas& atlas = eng::GlyphAtlas::Shared();
  eng::GlyphEntry plain = atlas.Get(*font, U'I', 40);
  eng::GlyphEntry grown = atlas.Get(*font, U'I', 40, 3);
  ASSERT_FALSE(plain.empty);
  EXPECT_EQ(grown.size, plain.size + glm::vec2(6.0f));
  EXPECT_EQ(grown.offset, plain.offset - glm::vec2(3.0f));
  // Left of the bar, inside the outline, the grown glyph is solid; the bar itself is solid
  // in both.
  const eng::Texture& t = atlas.AtlasTexture();
  auto alphaAt = [&](const eng::GlyphEntry& e, glm::vec2 fromTopLeft) {
    glm::vec2 texel = e.uv.min * static_cast<float>(eng::GlyphAtlas::Side) +
                      glm::vec2(fromTopLeft.x, e.size.y - 1 - fromTopLeft.y);
    return t.PixelAt(static_cast<int>(texel.x), static_cast<int>(texel.y)).a;
  };
  float mid = plain.size.y * 0.5f;
  EXPECT_GT(alphaAt(plain, {plain.size.x * 0.5f, mid}), 0.9f);
  EXPECT_GT(alphaAt(grown, {grown.size.x * 0.5f, mid + 3}), 0.9f);
  EXPECT_GT(alphaAt(grown, {2, mid + 3}), 0.9f);
  EXPECT_LT(alphaAt(grown, {0, 0}), 0.5f);  // a round corner, not a square
}

TEST(GlyphAtlas, AFullAtlasStartsAfreshInTheSameTexture) {
  // A text batched before the clear in the same frame still draws from a live texture.
  auto font = eng::Font::Default();
  ASSERT_TRUE(font);
  eng::GlyphAtlas& atlas = eng::GlyphAtlas::Shared();
  const eng::Texture* before = &atlas.AtlasTexture();
  uint64_t generation = atlas.Generation();
  eng::LogCapture log;
  for (char32_t c = U'A'; atlas.Generation() == generation && c < U'A' + 2000; ++c) atlas.Get(*font, c, 200);
  ASSERT_NE(atlas.Generation(), generation) << "the atlas never filled";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "GlyphAtlas: full"));
  EXPECT_EQ(&atlas.AtlasTexture(), before);
  // The white block for flat shapes is back, and glyphs place from the top again.
  EXPECT_EQ(atlas.AtlasTexture().PixelAt(1, 1).a, 1.0f);
  EXPECT_EQ(atlas.AtlasTexture().PixelAt(eng::GlyphAtlas::Side - 1, eng::GlyphAtlas::Side - 1).a, 0.0f);
}

}  // namespace
