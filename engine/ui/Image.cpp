/*
 * Turns the component's settings into quads and triangles for the UI mesh. BuildMesh works out the
 * drawn rectangle, passes on the shown sprite's texture, uv range and colour, and hands them to
 * one builder per image type. Sliced falls back to simple when there are no borders, and filled
 * goes on to the radial builder for a sweep. The setter and the loading step both hold the pixels
 * per unit above zero, because the slicing and the layout measurement divide by it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/UiFieldsInternal.h"

namespace eng {

namespace {

glm::vec2 Lerp(const UiRect& r, glm::vec2 t) { return r.min + r.Size() * t; }

// Where a ray from the centre in direction d leaves the rectangle of half extents h.
glm::vec2 Boundary(glm::vec2 d, glm::vec2 h) {
  // The nearer of the two sides stops the ray, and an axis the ray barely moves along gets a huge
  // distance instead of a division by zero. With d (0.6, 0.8) and h (30, 20) the distances are 50
  // and 25, so the result is (15, 20).
  float tx = std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : 1e30f;
  float ty = std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : 1e30f;
  return d * std::min(tx, ty);
}

}  // namespace

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetPixelsPerUnit(float ppu) {
  // Written as a negated test so that NaN is refused along with zero and negatives; the old value
  // then stays.
  if (!(ppu > 0.0f)) {
    Log::Warning("Image::SetPixelsPerUnit: must be positive on '" + GetNode().Path() + "'");
    return;
  }
  _pixelsPerUnit = ppu;
}

UiRect Image::DrawRect() const {
  RectTransform* rect = Rect();
  if (!rect) return {};
  UiRect r = rect->CanvasRect();
  const Sprite* sprite = ShownSprite().get();
  // A sliced image always fills the whole rectangle, since its edges and centre are meant to
  // stretch.
  if (!_preserveAspect || !sprite || _type == ImageType::Sliced) return r;
  glm::vec2 s = sprite->Size();
  if (s.x <= 0.0f || s.y <= 0.0f || r.Width() <= 0.0f || r.Height() <= 0.0f) return r;
  float spriteAspect = s.x / s.y;
  glm::vec2 size = r.Size();
  // Only the side that is too long gets shorter, so the result never exceeds the rectangle. A
  // square sprite in 200 x 100 becomes 100 x 100, and a pivot x of 0.5 moves it 50 from the left
  // edge.
  if (size.x / size.y > spriteAspect) {
    size.x = size.y * spriteAspect;
  } else {
    size.y = size.x / spriteAspect;
  }
  glm::vec2 pivot = rect->Pivot();
  glm::vec2 origin = r.min + (r.Size() - size) * pivot;  // shrinks towards the pivot
  return {origin, origin + size};
}

void Image::BuildMesh(UiMeshBuilder& out) {
  if (!Rect()) return;
  UiRect r = DrawRect();
  if (r.Width() <= 0.0f || r.Height() <= 0.0f) return;
  const Sprite* sprite = ShownSprite().get();
  out.SetTexture(sprite ? sprite->texture.get() : nullptr);
  // Without a sprite both uv corners are the same point, so every vertex samples one spot and only
  // the colour shows.
  UiRect uv = sprite ? sprite->Uv() : UiRect{UiMeshBuilder::WhiteUv(), UiMeshBuilder::WhiteUv()};
  Color c = DrawColor();
  switch (_type) {
    case ImageType::Simple: BuildSimple(out, r, uv, c); break;
    case ImageType::Sliced: BuildSliced(out, r, uv, c); break;
    case ImageType::Filled: BuildFilled(out, r, uv, c); break;
  }
}

void Image::BuildSimple(UiMeshBuilder& out, const UiRect& r, const UiRect& uv, const Color& c) {
  out.Quad(r, uv, c);
}

void Image::BuildSliced(UiMeshBuilder& out, const UiRect& r, const UiRect& uv, const Color& c) {
  const Sprite* sprite = ShownSprite().get();
  if (!sprite || !sprite->HasBorder()) return BuildSimple(out, r, uv, c);
  glm::vec4 b = sprite->border / _pixelsPerUnit;  // left, bottom, right, top in canvas units
  // Borders wider than the rectangle shrink together so the corners meet.
  float sx = b.x + b.z > r.Width() ? r.Width() / (b.x + b.z) : 1.0f;
  // With borders of 30 and 30 in a width of 40 the factor is 40 / 60, so each side takes 20 and
  // the middle column has no width left.
  float sy = b.y + b.w > r.Height() ? r.Height() / (b.y + b.w) : 1.0f;
  float xs[4] = {r.min.x, r.min.x + b.x * sx, r.max.x - b.z * sx, r.max.x};
  float ys[4] = {r.min.y, r.min.y + b.y * sy, r.max.y - b.w * sy, r.max.y};
  glm::vec2 tex(sprite->texture->Size());
  // The uv borders come from the unscaled texels, so shrunken corners still show their full part
  // of the sprite.
  glm::vec4 ub = sprite->border / glm::vec4(tex.x, tex.y, tex.x, tex.y);
  float us[4] = {uv.min.x, uv.min.x + ub.x, uv.max.x - ub.z, uv.max.x};
  float vs[4] = {uv.min.y, uv.min.y + ub.y, uv.max.y - ub.w, uv.max.y};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // Skips columns and rows without area, such as a side with no border or a centre squeezed
      // out by its neighbours.
      if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
      out.Quad({{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}}, {{us[x], vs[y]}, {us[x + 1], vs[y + 1]}}, c);
    }
}

void Image::BuildFilled(UiMeshBuilder& out, const UiRect& r, const UiRect& uv, const Color& c) {
  if (_fillAmount <= 0.0f) return;
  if (_fillMethod == FillMethod::Radial360) return BuildRadial(out, r, uv, c);
  int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
  // An origin that does not belong to the axis counts as the lower end: left for horizontal,
  // bottom for vertical.
  bool fromMax = axis == 0 ? _fillOrigin == FillOrigin::Right : _fillOrigin == FillOrigin::Top;
  UiRect part = r, partUv = uv;
  // Position and uv are cut by the same share, so the sprite is uncovered rather than squashed. At
  // 0.25 from the right, a rectangle from 0 to 200 keeps 150 to 200 and the last quarter of the uv
  // range.
  if (fromMax) {
    part.min[axis] = r.max[axis] - r.Size()[axis] * _fillAmount;
    partUv.min[axis] = uv.max[axis] - uv.Size()[axis] * _fillAmount;
  } else {
    part.max[axis] = r.min[axis] + r.Size()[axis] * _fillAmount;
    partUv.max[axis] = uv.min[axis] + uv.Size()[axis] * _fillAmount;
  }
  out.Quad(part, partUv, c);
}

// Draws a fan around the centre. Angles are measured from the start direction and grow in the
// sweep direction, so the same loop serves both ways round.
void Image::BuildRadial(UiMeshBuilder& out, const UiRect& r, const UiRect& uv, const Color& c) {
  constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
  glm::vec2 start = _fillOrigin == FillOrigin::Top      ? glm::vec2(0, 1)
                    : _fillOrigin == FillOrigin::Right  ? glm::vec2(1, 0)
                    : _fillOrigin == FillOrigin::Bottom ? glm::vec2(0, -1)
                                                        : glm::vec2(-1, 0);
  float sign = _clockwise ? -1.0f : 1.0f;
  glm::vec2 centre = r.Center(), half = r.Size() * 0.5f;
  auto dir = [&](float angle) {
    float a = sign * angle;
    return glm::vec2(start.x * std::cos(a) - start.y * std::sin(a), start.x * std::sin(a) + start.y * std::cos(a));
  };
  // The inverse of dir, in the range from 0 to a full turn. Starting at the top and going
  // clockwise in a square, the top-right corner gives atan2(-1, 1), which the sign turns into +45
  // degrees.
  auto angleOf = [&](glm::vec2 v) {
    float a = sign * std::atan2(start.x * v.y - start.y * v.x, glm::dot(start, v));
    return a < 0.0f ? a + TwoPi : a;
  };
  auto vertex = [&](glm::vec2 offset) {
    glm::vec2 p = centre + offset;
    return out.Vertex(p, Lerp(uv, (p - r.min) / r.Size()), c);
  };

  float end = _fillAmount * TwoPi;
  float corners[4];
  glm::vec2 cornerOffsets[4] = {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
  for (int i = 0; i < 4; ++i) corners[i] = angleOf(cornerOffsets[i]);
  // The fan must meet the corners in sweep order, and that order depends on the origin and the
  // direction.
  std::sort(corners, corners + 4);

  uint32_t hub = vertex(glm::vec2(0.0f));
  uint32_t previous = vertex(Boundary(dir(0.0f), half));
  for (float corner : corners) {
    // A corner at the very start already has its vertex, and those past the end are not reached.
    // Half a turn from the top of a square uses the corners at 45 and 135 degrees, giving three
    // triangles.
    if (corner <= 1e-5f || corner >= end) continue;
    uint32_t next = vertex(Boundary(dir(corner), half));
    out.Triangle(hub, previous, next);
    previous = next;
  }
  uint32_t last = vertex(Boundary(dir(end), half));
  out.Triangle(hub, previous, last);
}

void Image::MeasureLayout(LayoutSizes& sizes) {
  // Measures the sprite itself and not the override, so a temporary look does not change the
  // layout.
  if (!_sprite) return;
  glm::vec2 s = _sprite->Size() / _pixelsPerUnit;
  sizes.preferred = glm::max(sizes.preferred, s);
}

ENG_COMPONENT(Image);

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
  if (f.GetMode() == Fields::Mode::Apply && !_spritePath.empty() && !_sprite) {
    // A copy of a scene node (pools copy their parked original): the loaded sprite is not a
    // described field, so it comes back from its path.
    std::string error;
    _sprite = LoadContentSprite(_spritePath, _spriteBorder, error);
  }
  // The checks below correct values that have just been read, so they must follow the field calls
  // above.
  if (!f.IsLoading()) return;
  _fillAmount = glm::clamp(_fillAmount, 0.0f, 1.0f);
  if (!(_pixelsPerUnit > 0.0f)) {
    f.Error("_pixelsPerUnit must be positive; using 1");
    _pixelsPerUnit = 1.0f;
  }
  if (!_spritePath.empty()) {
    std::string error;
    _sprite = LoadContentSprite(_spritePath, _spriteBorder, error);
    if (!_sprite) f.Error("_sprite: " + error + "; the image draws as a flat rectangle");
  }
}

}  // namespace eng
