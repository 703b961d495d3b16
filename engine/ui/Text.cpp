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
  if (!_font) _font = Font::Default();
  return _font;
}

void Text::SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }

void Text::SetFontSize(float size) {
  if (!(size > 0.0f)) {
    Log::Warning("Text::SetFontSize: the size must be positive on '" + GetNode().Path() + "'");
    return;
  }
  _settings.size = size;
}

void Text::SetRichTextEnabled(bool on) {
  if (on != _richText) _parseDirty = true;
  _richText = on;
}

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
    LayoutText(_parsed, *font, _settings, rect->CanvasRect(), _layout);
  } else {
    _layout = {};
  }
  return _layout;
}

void Text::BuildMesh(UiMeshBuilder& out) {
  if (!GetFont()) return;
  const TextLayoutResult& layout = Layout();
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  out.SetTexture(&atlas.AtlasTexture());
  // Rasterise at the size the text has on screen so it stays sharp.
  float onScreen = _settings.size * out.ScaleFactor();
  int pixelSize = std::clamp(static_cast<int>(std::lround(onScreen)), 1, 256);
  float k = _settings.size / static_cast<float>(pixelSize);  // canvas units per raster pixel
  uint64_t generation = atlas.Generation();
  for (const LaidGlyph& g : layout.glyphs) {
    const GlyphEntry& e = atlas.Get(*g.font, g.codepoint, pixelSize);
    if (atlas.Generation() != generation) {
      // The atlas was cleared part way: what was appended points at stale places, but the
      // next frame lays out afresh; stop here rather than mix the two.
      return;
    }
    if (e.empty) continue;
    glm::vec2 topLeft(g.pen.x + e.offset.x * k, g.pen.y - e.offset.y * k);
    UiRect quad{{topLeft.x, topLeft.y - e.size.y * k}, {topLeft.x + e.size.x * k, topLeft.y}};
    out.Quad(quad, e.uv, Multiply(g.color, Tint()));
  }
}

void Text::MeasureLayout(LayoutSizes& sizes) {
  if (!GetFont()) return;
  Reparse();
  glm::vec2 size = MeasureText(_parsed, *GetFont(), _settings);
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
  f("_richText", _richText);
  if (!f.IsLoading()) return;
  _parseDirty = true;
  if (!(_settings.size > 0.0f)) {
    f.Error("_fontSize must be positive; using 40");
    _settings.size = 40.0f;
  }
  if (!_fontPath.empty()) {
    std::string file, error;
    std::shared_ptr<Font> font = ResolveResourceFile(_fontPath, file, error) ? Font::Load(file) : nullptr;
    if (!font) {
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
