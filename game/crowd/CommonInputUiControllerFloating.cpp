/*
 * Moves the stick under each new press and lets the knob follow the drag from there. The press
 * handler shifts the element's rectangle and saves the press as the new centre, so the direction
 * and length the reader measures from the press point can be used as they are.
 */
#include "game/crowd/CommonInputUiControllerFloating.h"

#include "engine/content/Fields.h"
#include "engine/ui/Canvas.h"

namespace game {

void CommonInputUiControllerFloating::Describe(eng::Fields& f) {
  CommonInputUiControllerBase::Describe(f);
  f("_shouldHide", _shouldHide);
}

void CommonInputUiControllerFloating::OnPointerDownHandler(glm::vec2 position) {
  SetIsInputPressed(true);
  CommonInputUiElement* element = _inputUiElement.Get();
  eng::RectTransform* rect = element ? element->Rect() : nullptr;
  if (rect) {
    eng::Canvas* canvas = rect->RootCanvas();
    glm::vec2 target = canvas ? canvas->ScreenToCanvas(position) : position;
    // Move the rectangle so its centre lands on the press; the anchored position is in the
    // parent's units, which the node's own scale does not change.
    glm::vec3 ownScale = rect->GetNode().LocalScale();
    glm::vec2 frameScale = rect->Frame().scale;
    // The frame's scale includes the node's own, so dividing that out leaves the parent's. With a
    // frame scale of 3 and an own scale of 1.5 the parent's is 2, and an offset of 40 canvas units
    // moves the anchor by 20.
    glm::vec2 parentScale{ownScale.x != 0.0f ? frameScale.x / ownScale.x : 1.0f,
                          ownScale.y != 0.0f ? frameScale.y / ownScale.y : 1.0f};
    glm::vec2 offset = target - rect->CanvasRect().Center();
    if (parentScale.x != 0.0f && parentScale.y != 0.0f)
      rect->SetAnchoredPosition(rect->AnchoredPosition() + offset / parentScale);
    _controllerPosition = position;
  }
  CentreStick();
}

void CommonInputUiControllerFloating::OnDragHandler(const NewInputInfo& info) {
  if (CommonInputUiElement* element = _inputUiElement.Get())
    element->SetDirection(ScreenDirectionToCanvas(info.Direction), PixelsToCanvas(info.Magnitude));
}

ENG_COMPONENT(CommonInputUiControllerFloating);

}  // namespace game
