#pragma once
// A text element: UTF-8 text in a font and size, coloured, aligned and wrapped in the
// node's rectangle, with <color=...> rich-text tags (see RichText.h) and the font's
// fallback for characters the main font lacks. Glyphs come from the shared glyph atlas,
// rasterised at the size they appear on screen. Without a font set it uses Font::Default().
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
  bool RichTextEnabled() const { return _richText; }
  void SetRichTextEnabled(bool on);

  // The visible characters and their colours, tags removed.
  const RichText& Parsed();
  // The layout in the current rectangle (recomputed when anything changed).
  const TextLayoutResult& Layout();

  void Describe(Fields& f) override;
  void BuildMesh(UiMeshBuilder& out) override;
  void MeasureLayout(LayoutSizes& sizes) override;

 private:
  void Reparse();

  std::string _text;
  mutable std::shared_ptr<Font> _font;
  std::string _fontPath;  // resource path of a .ttf from content; empty: the default font
  TextLayoutSettings _settings;
  bool _richText = true;
  RichText _parsed;
  Color _parsedBase{-1.0f, -1.0f, -1.0f, -1.0f};  // no colour parsed yet
  bool _parseDirty = true;
  TextLayoutResult _layout;
};

}  // namespace eng
