#pragma once
// A sprite (or a plain colour) drawn in the node's rectangle: simple (optionally keeping the
// sprite's aspect), nine-slice (corners keep their size, edges and centre stretch), or
// filled (horizontal, vertical or radial, by the fill amount - progress bars, timers).
// Without a sprite it is a flat rectangle of its colour.
#include <memory>
#include <string>

#include "engine/ui/LayoutSizes.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiVisual.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the
// direction from the centre at which the sweep begins.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public UiVisual, public LayoutSource {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
  // Drawn instead of the sprite while set (a button's pressed look), so whoever sets the
  // sprite itself (a toggle's on and off looks) is not overruled; empty: the sprite.
  const std::shared_ptr<Sprite>& OverrideSprite() const { return _override; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { _override = std::move(sprite); }
  const std::shared_ptr<Sprite>& ShownSprite() const { return _override ? _override : _sprite; }

  ImageType Type() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  FillOrigin GetFillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
  bool FillClockwise() const { return _clockwise; }
  void SetFillClockwise(bool on) { _clockwise = on; }
  // 0..1; values outside are clamped.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool on) { _preserveAspect = on; }
  // Sprite pixels per canvas unit for nine-slice borders, usually 1.
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  void SetPixelsPerUnit(float ppu);

  void Describe(Fields& f) override;
  void BuildMesh(UiMeshBuilder& out) override;
  void MeasureLayout(LayoutSizes& sizes) override;

  // The rectangle the sprite is drawn in (canvas units), after keeping the aspect.
  UiRect DrawRect() const;

 private:
  void BuildSimple(UiMeshBuilder& out, const UiRect& r, const UiRect& uv, const Color& c);
  void BuildSliced(UiMeshBuilder& out, const UiRect& r, const UiRect& uv, const Color& c);
  void BuildFilled(UiMeshBuilder& out, const UiRect& r, const UiRect& uv, const Color& c);
  void BuildRadial(UiMeshBuilder& out, const UiRect& r, const UiRect& uv, const Color& c);

  std::shared_ptr<Sprite> _sprite;
  std::shared_ptr<Sprite> _override;
  // Resource path of a ".png" or of a sprite asset ("UI/Sprites/panel"), when the sprite
  // came from content.
  std::string _spritePath;
  glm::vec4 _spriteBorder{0.0f};  // texels; zero keeps the sprite asset's own borders
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  FillOrigin _fillOrigin = FillOrigin::Left;
  bool _clockwise = true;
  float _fillAmount = 1.0f;
  bool _preserveAspect = false;
  float _pixelsPerUnit = 1.0f;
};

}  // namespace eng
