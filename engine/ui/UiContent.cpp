// The content description of the toolkit's components (the fields a screen template sets)
// and their registration with the type registry. Kept together: the field names are the
// toolkit's content format, and one file shows it whole.
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFieldsInternal.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiResourcePath.h"

namespace eng {

// UiVisual, Selectable, LayoutGroup and LinearLayout have a Describe below but no line here: they
// are shared bases, whose fields are described by the derived class calling the base's Describe
// first.
ENG_COMPONENT(RectTransform);
ENG_COMPONENT(Canvas);
ENG_COMPONENT(CanvasGroup);
ENG_COMPONENT(UiRaycaster);
ENG_COMPONENT(Image);
ENG_COMPONENT(Text);
ENG_COMPONENT(Button);
ENG_COMPONENT(Toggle);
ENG_COMPONENT(InputField);
ENG_COMPONENT(DropDown);
ENG_COMPONENT(LayoutElement);
ENG_COMPONENT(HorizontalLayout);
ENG_COMPONENT(VerticalLayout);
ENG_COMPONENT(GridLayout);
ENG_COMPONENT(SizeFitter);

// The quoted names are what content files contain, so a member can be renamed freely while a
// changed string stops matching existing templates.
void RectTransform::Describe(Fields& f) {
  f("_anchorMin", _anchorMin);
  f("_anchorMax", _anchorMax);
  f("_pivot", _pivot);
  f("_anchoredPosition", _anchoredPosition);
  f("_sizeDelta", _sizeDelta);
}

void Canvas::Describe(Fields& f) {
  f("_sortingOrder", _sortingOrder);
  f("_overrideSorting", _overrideSorting);
  f("_scaleMode", _scaleMode);
  f("_referenceResolution", _referenceResolution);
  // Here and for _scaleFactor the content name differs from the member; the string is the one to
  // keep stable.
  f("_matchWidthOrHeight", _match);
  f("_scaleFactor", _constantFactor);
  // The same function serves loading and other passes over the fields. The repairs below belong to
  // loading; leaving here keeps the other passes from changing the canvas.
  if (!f.IsLoading()) return;
  // Written as a negated "greater than" so that NaN, which fails every comparison, is caught as
  // well as zero and negatives. One bad axis replaces both: 0 x 1920 becomes 1080 x 1920.
  if (!(_referenceResolution.x > 0.0f && _referenceResolution.y > 0.0f)) {
    f.Error("_referenceResolution must be positive; using 1080 x 1920");
    _referenceResolution = {1080.0f, 1920.0f};
  }
  if (!(_constantFactor > 0.0f)) {
    f.Error("_scaleFactor must be positive; using 1");
    _constantFactor = 1.0f;
  }
  // Clamped without an error, so 1.5 in content quietly becomes 1.
  _match = glm::clamp(_match, 0.0f, 1.0f);
}

void CanvasGroup::Describe(Fields& f) {
  f("_alpha", _alpha);
  f("_interactable", _interactable);
  f("_blocksPointer", _blocksPointer);
  f("_ignoreParentGroups", _ignoreParentGroups);
  // Out-of-range alpha is pulled to the nearest end without a report: 1.2 loads as 1, -0.5 as 0.
  if (f.IsLoading()) _alpha = glm::clamp(_alpha, 0.0f, 1.0f);
}

// Fields common to visuals. Image and Text call this before listing their own.
void UiVisual::Describe(Fields& f) {
  f("_color", _color);
  f("_raycastTarget", _raycastTarget);
}

void Image::Describe(Fields& f) {
  UiVisual::Describe(f);
  f("_sprite", _spritePath);
  f("_spriteBorder", _spriteBorder);
  f("_type", _type);
  f("_fillMethod", _fillMethod);
  f("_fillOrigin", _fillOrigin);
  f("_fillClockwise", _clockwise);
  f("_fillAmount", _fillAmount);
  f("_preserveAspect", _preserveAspect);
  f("_pixelsPerUnit", _pixelsPerUnit);
  if (!f.IsLoading()) return;
  _fillAmount = glm::clamp(_fillAmount, 0.0f, 1.0f);
  // The negated test also rejects NaN.
  if (!(_pixelsPerUnit > 0.0f)) {
    f.Error("_pixelsPerUnit must be positive; using 1");
    _pixelsPerUnit = 1.0f;
  }
  // Runs after the fields are read because loading needs both the path and the border. An empty
  // path is a valid choice and reports nothing; a failed load leaves _sprite null and the
  // component still usable.
  if (!_spritePath.empty()) {
    std::string error;
    _sprite = Sprite::Load(_spritePath, _spriteBorder, error);
    if (!_sprite) f.Error("_sprite: " + error + "; the image draws as a flat rectangle");
  }
}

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
  // The fields were written directly, without going through a setter, so the parsed form of the
  // text has to be marked stale here.
  _parseDirty = true;
  if (!(_settings.size > 0.0f)) {
    f.Error("_fontSize must be positive; using 40");
    _settings.size = 40.0f;
  }
  if (!_fontPath.empty()) {
    std::string file, error;
    // Two failures end in a null font. A path that does not resolve fills error; a file that
    // Font::Load rejects leaves it empty, since Load is not given the string, and the message
    // below then names the path instead.
    std::shared_ptr<Font> font = ResolveResourceFile(_fontPath, file, error) ? Font::Load(file) : nullptr;
    if (!font) {
      f.Error("_font: " + (error.empty() ? "cannot load '" + _fontPath + "'" : error) + "; using the default font");
    } else {
      // A content font still needs the CJK fallback for translated texts.
      if (!font->Fallback())
        if (auto def = Font::Default(); def && def.get() != font.get()) font->SetFallback(def->Fallback());
      // Assigned last, so a failed load leaves the font the component already had.
      _font = std::move(font);
    }
  }
}

void TintColors::Describe(Fields& f) {
  f("normal", normal);
  f("pressed", pressed);
  f("disabled", disabled);
}

// Shared by Toggle, InputField and DropDown, which call it before their own fields. _colors is a
// nested value with its own Describe, TintColors above.
void Selectable::Describe(Fields& f) {
  f("_interactable", _interactable);
  f("_targetVisual", _target);
  f("_colors", _colors);
}

void Toggle::Describe(Fields& f) {
  Selectable::Describe(f);
  f("_isOn", _isOn);
  f("_checkMark", _checkMark);
}

void InputField::Describe(Fields& f) {
  Selectable::Describe(f);
  f("_text", _text);
  f("_characterLimit", _characterLimit);
  f("_contentType", _contentType);
  f("_textComponent", _textComponent);
  f("_placeholder", _placeholder);
  // Zero stands for "no limit", so a negative limit is turned into that rather than into a small
  // one.
  if (f.IsLoading() && _characterLimit < 0) {
    f.Error("_characterLimit must not be negative; no limit");
    _characterLimit = 0;
  }
}

void DropDown::Describe(Fields& f) {
  Selectable::Describe(f);
  f("_options", _options);
  f("_value", _value);
  f("_caption", _caption);
  f("_itemHeight", itemHeight);
  f("_itemFontSize", itemFontSize);
  f("_listColor", listColor);
  f("_itemColor", itemColor);
  f("_selectedItemColor", selectedItemColor);
  f("_itemTextColor", itemTextColor);
  if (!f.IsLoading()) return;
  int count = static_cast<int>(_options.size());
  // The index must be -1 with no options and 0 to count - 1 otherwise. With three options, 3 is
  // reported and becomes 0. With none, -1 passes untouched and 0 becomes -1 silently, because an
  // empty list with index 0 is no content mistake; 2 is reported and also becomes -1.
  if (count == 0 ? _value != -1 : (_value < 0 || _value >= count)) {
    if (!(count == 0 && _value == 0)) f.Error("_value " + std::to_string(_value) + " is not an option; using the first");
    _value = count == 0 ? -1 : 0;
  }
}

void LayoutElement::Describe(Fields& f) {
  f("_ignoreLayout", _ignoreLayout);
  f("_minSize", minSize);
  f("_preferredSize", preferredSize);
  f("_flexibleSize", flexibleSize);
}

void Padding::Describe(Fields& f) {
  f("left", left);
  f("right", right);
  f("top", top);
  f("bottom", bottom);
}

// Base part of the layout groups; _padding is a nested value described by Padding above.
void LayoutGroup::Describe(Fields& f) {
  f("_padding", padding);
  f("_childAlignment", childAlignment);
}

void LinearLayout::Describe(Fields& f) {
  LayoutGroup::Describe(f);
  f("_spacing", spacing);
  f("_controlChildWidth", controlChildWidth);
  f("_controlChildHeight", controlChildHeight);
  f("_expandChildWidth", expandChildWidth);
  f("_expandChildHeight", expandChildHeight);
}

void GridLayout::Describe(Fields& f) {
  LayoutGroup::Describe(f);
  f("_cellSize", cellSize);
  f("_spacing", spacing);
  f("_constraint", constraint);
  f("_constraintCount", constraintCount);
  // Checked whatever _constraint says, so the count is at least 1 after loading even if the grid
  // does not use it yet.
  if (f.IsLoading() && constraintCount < 1) {
    f.Error("_constraintCount must be at least 1; using 1");
    constraintCount = 1;
  }
}

void SizeFitter::Describe(Fields& f) {
  f("_horizontalFit", horizontalFit);
  f("_verticalFit", verticalFit);
}

}  // namespace eng
