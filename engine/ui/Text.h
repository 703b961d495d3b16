#pragma once
// A text element: UTF-8 text in a font and size, coloured, aligned and wrapped in the
// node's rectangle (shrunk, within a limit, when it does not fit: translations run long),
// with <color=...> rich-text tags (see RichText.h) and the font's fallback for characters
// the main font lacks. Glyphs come from the shared glyph atlas,
// rasterised at the size they appear on screen. Without a font set it uses Font::Default().
// An outline and a drop shadow, drawn behind the glyphs, keep white text readable over the
// 3D scene; the outline's glyphs are grown copies in the same atlas, so they batch with the
// text and look the same on every GL back end.
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiVisual.h"

namespace eng {

class Text : public UiVisual, public LayoutSource {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text);

  const std::shared_ptr<Font>& GetFont() const;
  void SetFont(std::shared_ptr<Font> font);
  float FontSize() const { return _settings.size; }
  void SetFontSize(float size);
  TextAnchor Alignment() const { return _settings.alignment; }
  void SetAlignment(TextAnchor a) { _settings.alignment = a; }
  bool Wrap() const { return _settings.wrap; }
  void SetWrap(bool on) { _settings.wrap = on; }
  float LineSpacing() const { return _settings.lineSpacing; }
  void SetLineSpacing(float spacing) { _settings.lineSpacing = spacing; }
  // The smallest share of the font size a text that does not fit its rectangle shrinks to
  // (usually 0.6; 1 keeps the size and lets a long word break or the lines run over).
  float MinFontScale() const { return _minFontScale; }
  void SetMinFontScale(float scale);
  bool RichTextEnabled() const { return _richText; }
  void SetRichTextEnabled(bool on);

  // Outline width in canvas units (0: none; drawn at least one pixel wide, at most
  // GlyphAtlas::MaxOutline pixels). Its colour fades with the text's own alpha.
  float OutlineWidth() const { return _outlineWidth; }
  void SetOutlineWidth(float width);
  const Color& OutlineColor() const { return _outlineColor; }
  void SetOutlineColor(const Color& color) { _outlineColor = color; }
  // Shadow offset in canvas units, y up (zero: none); the shadow has the outline's shape.
  glm::vec2 ShadowOffset() const { return _shadowOffset; }
  void SetShadowOffset(glm::vec2 offset) { _shadowOffset = offset; }
  const Color& ShadowColor() const { return _shadowColor; }
  void SetShadowColor(const Color& color) { _shadowColor = color; }

  // The visible characters and their colours, tags removed.
  const RichText& Parsed();
  // The layout in the current rectangle (recomputed when anything changed).
  const TextLayoutResult& Layout();

  void Describe(Fields& f) override;
  void BuildMesh(UiMeshBuilder& out) override;
  void MeasureLayout(LayoutSizes& sizes) override;

 private:
  void Reparse();
  // One pass of glyph quads; false when the atlas was cleared part way.
  bool AppendGlyphs(UiMeshBuilder& out, int pixelSize, int outline, glm::vec2 offset, const Color* flat);

  std::string _text;
  mutable std::shared_ptr<Font> _font;
  std::string _fontPath;  // resource path of a .ttf from content; empty: the default font
  TextLayoutSettings _settings;
  bool _richText = true;
  float _minFontScale = 0.6f;
  float _outlineWidth = 0.0f;
  Color _outlineColor{0.106f, 0.122f, 0.231f, 1.0f};  // the interface's dark ink
  glm::vec2 _shadowOffset{0.0f};
  Color _shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
  RichText _parsed;
  Color _parsedBase{-1.0f, -1.0f, -1.0f, -1.0f};  // no colour parsed yet
  bool _parseDirty = true;
  TextLayoutResult _layout;
};

}  // namespace eng
