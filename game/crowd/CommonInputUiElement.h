#pragma once
// CommonInputUiElement: the graphics of an on-screen stick, a background with a knob on it.
// The controllers (CommonInputUiController*) place the element and push the knob; the knob
// never leaves the background's rim. Sizes and positions are canvas units.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class CommonInputUiElement : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;

  // Knob at `direction` (a unit vector) times `magnitude`, the magnitude clamped to
  // [0, half the background's width].
  void SetDirection(glm::vec2 direction, float magnitude);
  void SetActive(bool isActive);

  // The element's rectangle: its own unless another is set.
  eng::RectTransform* Rect() const;
  eng::Node* Stick() const { return _stick.Get(); }
  eng::Image* BackgroundImage() const { return _backgroundImage.Get(); }
  // Half the background's width: how far the knob may travel.
  float MaxMagnitude() const;
  glm::vec2 StickPosition() const;

  void SetContent(eng::RectTransform* rectTransform, eng::Node* stick, eng::Image* backgroundImage);

 private:
  eng::Ref<eng::RectTransform> _rectTransform;
  eng::Ref<eng::Node> _stick;              // the knob, a child centred on the background
  eng::Ref<eng::Image> _backgroundImage;   // its width bounds the knob
};

}  // namespace game
