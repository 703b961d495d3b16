/*
 * Sizes rectangles from their content, guarding against the resize events this causes. The fitter
 * does not resize when something changes: it marks its rectangle for a layout rebuild, and
 * FitLayout then measures and applies the sizes while _driving is set. The scaler resizes
 * directly, on creation and on each size change of its rectangle. Both raise a flag around their
 * own resize so that their change handlers ignore it.
 */
#include "game/ui/UiWidgetsLayout.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"

namespace game {

// --- content size fitter ---------------------------------------------------------------------

void CustomContentSizeFitter::Describe(eng::Fields& f) {
  f("_horizontalFit", _horizontalFit);
  f("_verticalFit", _verticalFit);
  f("_sourceRect", _sourceRect);
  f("_horizontalPadding", _horizontalPadding);
  f("_verticalPadding", _verticalPadding);
}

eng::RectTransform* CustomContentSizeFitter::CurrentRect() {
  if (!_currentRect) _currentRect = GetNode().GetComponent<eng::RectTransform>();
  return _currentRect.Get();
}

// Does nothing while inactive. A fit mode changed in that time is not lost, because OnEnabled asks
// again.
void CustomContentSizeFitter::SetDirty() {
  if (!IsActiveAndEnabled()) return;
  if (eng::RectTransform* rect = CurrentRect()) GetScene().GetOrAddSystem<eng::UiSystem>()->MarkLayoutForRebuild(*rect);
}

void CustomContentSizeFitter::SetHorizontalFit(eng::FitMode mode) {
  if (mode == _horizontalFit) return;
  _horizontalFit = mode;
  SetDirty();
}

void CustomContentSizeFitter::SetVerticalFit(eng::FitMode mode) {
  if (mode == _verticalFit) return;
  _verticalFit = mode;
  SetDirty();
}

// Example: a preferred width of 240 with a horizontal padding of 80 gives a width of 320. An
// unconstrained axis keeps its size. Both axes are measured before either is resized.
void CustomContentSizeFitter::FitLayout() {
  eng::RectTransform* rect = CurrentRect();
  if (!_driving || !rect) return;
  eng::RectTransform* source = _sourceRect ? _sourceRect.Get() : rect;
  if (!source) return;
  eng::LayoutSizes sizes = eng::MeasureLayout(source->GetNode());
  const eng::FitMode modes[2] = {_horizontalFit, _verticalFit};
  const float padding[2] = {_horizontalPadding, _verticalPadding};
  _fitting = true;
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == eng::FitMode::Unconstrained) continue;
    float content = modes[axis] == eng::FitMode::MinSize ? sizes.min[axis] : sizes.preferred[axis];
    rect->SetSizeAlongAxis(axis, padding[axis] + content);
  }
  _fitting = false;
}

// _driving must be set before the rebuild runs, or FitLayout returns without fitting.
void CustomContentSizeFitter::OnEnabled() {
  _driving = true;
  if (eng::RectTransform* rect = CurrentRect())
    _dimensions = rect->OnDimensionsChanged.Add([this] {
      if (!_fitting) SetDirty();
    });
  SetDirty();
}

void CustomContentSizeFitter::Release() {
  // The sizes stay where they are, free for anyone to set.
  _driving = false;
  _afterShow.Cancel();
  // Marks the rectangle directly instead of through SetDirty, which refuses when the component is
  // inactive, and OnDisabled comes through here too. FitLayout sees _driving false in that rebuild
  // and leaves the sizes alone.
  if (eng::RectTransform* rect = CurrentRect()) GetScene().GetOrAddSystem<eng::UiSystem>()->MarkLayoutForRebuild(*rect);
}

void CustomContentSizeFitter::OnDisabled() {
  _dimensions.Reset();
  Release();
}

// Hide stops the driving without disabling the component, so OnEnabled may not run again and
// showing has to turn it back on.
void CustomContentSizeFitter::Show() {
  _driving = true;
  // The screen's texts are set during its show: measure them once they are.
  eng::Ref<CustomContentSizeFitter> self(this);
  // Showing twice in one frame leaves one pending request.
  _afterShow.Cancel();
  _afterShow = DelayManager::Instance().ExecuteInEndOnFrame([self] {
    if (CustomContentSizeFitter* me = self.Get()) me->SetDirty();
  });
}

// The size subscription stays, so a resize while hidden can still ask for a rebuild, in which
// FitLayout does nothing.
void CustomContentSizeFitter::Hide() { Release(); }

// --- image scaler ----------------------------------------------------------------------------

void ImageScaler::Describe(eng::Fields& f) {
  f("image", image);
  f("scaleType", scaleType);
  f("rectTransform", rectTransform);
}

void ImageScaler::OnCreated() {
  if (!image) image = GetNode().GetComponent<eng::Image>();
  if (!rectTransform) rectTransform = GetNode().GetComponent<eng::RectTransform>();
  if (eng::RectTransform* rect = rectTransform.Get()) _dimensions = rect->OnDimensionsChanged.Add([this] { Scale(); });
  Scale();
}

// The kept side sets the scale for the other. A 400 x 200 sprite in a rectangle 100 wide, with
// Width kept, gives 200 / (400 / 100) = 50 for the height.
void ImageScaler::Scale() {
  eng::Image* img = image.Get();
  eng::RectTransform* rect = rectTransform.Get();
  // Without a shown sprite nothing is resized. Assigning one later does not by itself lead here:
  // call Scale, or let the rectangle change size.
  if (!img || !rect || _scaling || !img->ShownSprite()) return;
  glm::vec2 sprite = img->ShownSprite()->Size();
  glm::vec2 size = rect->Size();
  // A sprite or a side of no size has no aspect to keep; leave the rectangle as it is.
  int kept = scaleType == ScaleType::Width ? 0 : 1, driven = 1 - kept;
  if (sprite.x <= 0.0f || sprite.y <= 0.0f || size[kept] <= 0.0f) return;
  // Setting the size can raise OnDimensionsChanged, which calls Scale again; the flag ends that
  // inner call.
  _scaling = true;
  rect->SetSizeAlongAxis(driven, sprite[driven] / (sprite[kept] / size[kept]));
  _scaling = false;
}

ENG_COMPONENT(CustomContentSizeFitter);
ENG_COMPONENT(ImageScaler);

}  // namespace game
