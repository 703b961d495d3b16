/*
 * Turns a UTF-8 string into coloured glyph quads: tags are parsed, the characters laid out in the
 * node's rectangle, and each layer (shadow, outline, face) appended from the shared glyph atlas.
 * The parse is cached: SetText and SetRichTextEnabled only mark it stale, and Reparse renews it
 * when next needed. AppendGlyphs reads _layout, so BuildMesh calls Layout first. MeasureLayout
 * needs the parse but not the rectangle.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldsInternal.h"
#include "engine/ui/UiResourcePath.h"

namespace eng {

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _parseDirty = true;
}

const std::shared_ptr<Font>& Text::GetFont() const {
  // Looked up on first use, so SetFont with null returns to the default font. The result can still
  // be null, which callers check.
  if (!_font) _font = Font::Default();
  return _font;
}

void Text::SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }

void Text::SetFontSize(float size) {
  // Written as a negation so that NaN is refused too; the old size stays.
  if (!(size > 0.0f)) {
    Log::Warning("Text::SetFontSize: the size must be positive on '" + GetNode().Path() + "'");
    return;
  }
  _settings.size = size;
}

void Text::SetMinFontScale(float scale) { _minFontScale = std::clamp(scale, 0.05f, 1.0f); }

void Text::SetRichTextEnabled(bool on) {
  if (on != _richText) _parseDirty = true;
  _richText = on;
}

// The base colour is baked into the parsed characters, so a change of it must reparse even when
// the text is the same.
void Text::Reparse() {
  // Tag colours replace the base colour; the base colour comes from SetColor.
  if (_parseDirty || _parsedBase != GetColor()) {
    ParseRichText(_text, GetColor(), _richText, _parsed);
    _parsedBase = GetColor();
    _parseDirty = false;
  }
}

const RichText& Text::Parsed() {
  Reparse();
  return _parsed;
}

const TextLayoutResult& Text::Layout() {
  Reparse();
  const Font* font = GetFont().get();
  RectTransform* rect = Rect();
  if (font && rect) {
    // Derived here rather than in the setters, so size and scale may be set in either order: 40 at
    // 0.6 may shrink to 24.
    _settings.minSize = _settings.size * _minFontScale;
    LayoutText(_parsed, *font, _settings, rect->CanvasRect(), _layout);
  } else {
    // Drops the old glyphs, which BuildMesh would otherwise still draw.
    _layout = {};
  }
  return _layout;
}

void Text::SetOutlineWidth(float width) { _outlineWidth = std::max(width, 0.0f); }

bool Text::AppendGlyphs(UiMeshBuilder& out, int pixelSize, int outline, glm::vec2 offset, const Color* flat) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  // Undoes the rasterising scale: size 40 on a canvas scaled by 1.5 is rasterised at 60, so k is
  // 2/3 and a glyph 30 pixels high covers 20 units.
  float k = _layout.fontSize / static_cast<float>(pixelSize);  // canvas units per raster pixel
  uint64_t generation = atlas.Generation();
  for (const LaidGlyph& g : _layout.glyphs) {
    const GlyphEntry& e = atlas.Get(*g.font, g.codepoint, pixelSize, outline);
    // The atlas was cleared part way: what was appended points at stale places, but the
    // next frame lays out afresh; stop here rather than mix the two.
    if (atlas.Generation() != generation) return false;
    if (e.empty) continue;
    // Canvas y points up, so the glyph's offset is subtracted from the pen and the quad hangs down
    // from its top-left corner.
    glm::vec2 topLeft(g.pen.x + e.offset.x * k + offset.x, g.pen.y - e.offset.y * k + offset.y);
    UiRect quad{{topLeft.x, topLeft.y - e.size.y * k}, {topLeft.x + e.size.x * k, topLeft.y}};
    // A flat colour arrives with the tint already in it; applying it again would fade the layer
    // twice.
    out.Quad(quad, e.uv, flat ? *flat : Multiply(g.color, Tint()));
  }
  return true;
}

void Text::BuildMesh(UiMeshBuilder& out) {
  if (!GetFont()) return;
  Layout();
  out.SetTexture(&GlyphAtlas::Shared().AtlasTexture());
  // Rasterise at the size the text has on screen so it stays sharp.
  float onScreen = _layout.fontSize * out.ScaleFactor();
  // Above 256 pixels the glyphs are rasterised at 256 and stretched by k, so they keep their size
  // but lose sharpness.
  int pixelSize = std::clamp(static_cast<int>(std::lround(onScreen)), 1, 256);
  int outline = 0;
  if (_outlineWidth > 0.0f)
    outline = std::clamp(static_cast<int>(std::lround(_outlineWidth * out.ScaleFactor())), 1, GlyphAtlas::MaxOutline);
  // Behind-the-text layers follow the text's fades (its alpha and the tint).
  auto faded = [&](const Color& c) {
    Color r = Multiply(c, Tint());
    // Under a white tint, a shadow alpha of 0.5 behind text of alpha 0.5 is drawn at 0.25.
    r.a *= GetColor().a;
    return r;
  };
  // Layer by layer, so no glyph's outline covers its neighbour's face.
  if (_shadowOffset != glm::vec2(0.0f)) {
    Color shadow = faded(_shadowColor);
    if (!AppendGlyphs(out, pixelSize, outline, _shadowOffset, &shadow)) return;
  }
  if (outline > 0) {
    Color ink = faded(_outlineColor);
    if (!AppendGlyphs(out, pixelSize, outline, glm::vec2(0.0f), &ink)) return;
  }
  AppendGlyphs(out, pixelSize, 0, glm::vec2(0.0f), nullptr);
}

void Text::MeasureLayout(LayoutSizes& sizes) {
  if (!GetFont()) return;
  Reparse();
  glm::vec2 size = MeasureText(_parsed, *GetFont(), _settings);
  // Raises the preferred size instead of setting it, so a larger one already present is kept.
  sizes.preferred = glm::max(sizes.preferred, size);
}

ENG_COMPONENT(Text);

void Text::Describe(Fields& f) {
  UiVisual::Describe(f);
  f("_text", _text);
  f("_font", _fontPath);
  f("_fontSize", _settings.size);
  f("_alignment", _settings.alignment);
  f("_wrap", _settings.wrap);
  f("_lineSpacing", _settings.lineSpacing);
  f("_minFontScale", _minFontScale);
  f("_richText", _richText);
  f("_outlineWidth", _outlineWidth);
  f("_outlineColor", _outlineColor);
  f("_shadowOffset", _shadowOffset);
  f("_shadowColor", _shadowColor);
  if (!f.IsLoading()) return;
  // The fields above are written directly, bypassing the setters that mark the parse stale.
  _parseDirty = true;
  if (_outlineWidth < 0.0f) {
    f.Error("_outlineWidth must not be negative; drawn without an outline");
    _outlineWidth = 0.0f;
  }
  // A loaded value out of range becomes 1, which turns shrinking off, whereas SetMinFontScale
  // clamps to the nearest limit.
  if (!(_minFontScale > 0.0f && _minFontScale <= 1.0f)) {
    f.Error("_minFontScale must lie in (0, 1]; the text keeps its size");
    _minFontScale = 1.0f;
  }
  if (!(_settings.size > 0.0f)) {
    f.Error("_fontSize must be positive; using 40");
    _settings.size = 40.0f;
  }
  if (!_fontPath.empty()) {
    std::string file, error;
    std::shared_ptr<Font> font = ResolveResourceFile(_fontPath, file, error) ? Font::Load(file) : nullptr;
    if (!font) {
      // The error is empty when the path resolved but the font did not load, so the message then
      // names the path.
      f.Error("_font: " + (error.empty() ? "cannot load '" + _fontPath + "'" : error) + "; using the default font");
    } else {
      // A content font still needs the CJK fallback for translated texts.
      if (!font->Fallback())
        if (auto def = Font::Default(); def && def.get() != font.get()) font->SetFallback(def->Fallback());
      _font = std::move(font);
    }
  }
}

}  // namespace eng
