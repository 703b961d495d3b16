#pragma once
// Two widgets that size a rectangle from what it shows:
// - CustomContentSizeFitter: drives its rectangle's width and/or height to a source
//   rectangle's measured layout size (minimum or preferred) plus a padding, so a panel
//   grows with its text. It is fitted by the interface's layout rebuild; it asks for one
//   when enabled, when its rectangle or a fit mode changes and at the end of the frame in
//   which its screen shows, and lets the sizes go when disabled or hidden.
// - ImageScaler: keeps an image's rectangle in its sprite's aspect, from its width or from
//   its height, whenever the rectangle changes size.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/DelayManager.h"
#include "game/ui/ScreenTypes.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace game {

class CustomContentSizeFitter : public eng::Component, public eng::LayoutSelfController, public IScreenComponent {
 public:
  eng::FitMode HorizontalFit() const { return _horizontalFit; }
  eng::FitMode VerticalFit() const { return _verticalFit; }
  void SetHorizontalFit(eng::FitMode mode);
  void SetVerticalFit(eng::FitMode mode);
  // Whether the sizes are driven now (released while disabled or hidden).
  bool IsDriving() const { return _driving; }
  // Asks for a layout rebuild of this rectangle.
  void SetDirty();

  void FitLayout() override;

  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override;

  void OnEnabled() override;
  void OnDisabled() override;
  void Describe(eng::Fields& f) override;

  eng::FitMode _horizontalFit = eng::FitMode::Unconstrained;
  eng::FitMode _verticalFit = eng::FitMode::Unconstrained;
  eng::Ref<eng::RectTransform> _sourceRect;  // measured; this node's own when unset
  float _horizontalPadding = 0.0f;           // canvas units added to the width, e.g. 80
  float _verticalPadding = 0.0f;             // canvas units added to the height

 private:
  eng::RectTransform* CurrentRect();
  void Release();

  eng::Ref<eng::RectTransform> _currentRect;
  eng::Subscription _dimensions;
  DelayHandle _afterShow;
  bool _driving = false;
  bool _fitting = false;  // our own resize must not ask for another rebuild
};

enum class ScaleType : int32_t { Width = 0, Height = 1 };

class ImageScaler : public eng::Component {
 public:
  // Sizes the rectangle to the sprite's aspect now.
  void Scale();

  void OnCreated() override;
  void OnDestroyed() override { _dimensions.Reset(); }
  void Describe(eng::Fields& f) override;

  eng::Ref<eng::Image> image;                // this node's when unset
  ScaleType scaleType = ScaleType::Width;    // the side that stays
  eng::Ref<eng::RectTransform> rectTransform;  // this node's when unset

 private:
  eng::Subscription _dimensions;
  bool _scaling = false;
};

}  // namespace game

template <>
struct eng::EnumNames<game::ScaleType> {
  static constexpr eng::EnumName<game::ScaleType> Items[] = {{"Width", game::ScaleType::Width},
                                                             {"Height", game::ScaleType::Height}};
};
