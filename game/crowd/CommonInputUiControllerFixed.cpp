/*
 * Points a stationary stick's knob at the finger. Press and drag both go through RefreshToward,
 * which measures from the centre saved by Create rather than from the press point, so the knob
 * leans over at the press itself, before the first drag step. Release puts it back in the middle.
 */
#include "game/crowd/CommonInputUiControllerFixed.h"

#include <glm/geometric.hpp>

#include "engine/content/Fields.h"

namespace game {

void CommonInputUiControllerFixed::Show() {
  CommonInputUiControllerBase::Show();
  // A drag already in progress has placed the knob during Show.
  if (!_isInputPressed) CentreStick();
}

void CommonInputUiControllerFixed::OnPointerDownHandler(glm::vec2 position) {
  SetIsInputPressed(true);
  RefreshToward(position);
}

void CommonInputUiControllerFixed::OnDragHandler(const NewInputInfo& info) { RefreshToward(info.MousePosition); }

void CommonInputUiControllerFixed::OnPointerUpHandler() {
  SetIsInputPressed(false);
  CentreStick();
}

void CommonInputUiControllerFixed::RefreshToward(glm::vec2 screenPoint) {
  CommonInputUiElement* element = _inputUiElement.Get();
  if (!element) return;
  glm::vec2 v = screenPoint - _controllerPosition;
  float length = glm::length(v);
  glm::vec2 direction = length > 1e-5f ? v / length : glm::vec2(0.0f);
  // A finger 100 pixels straight above the centre gives (0, 1) and, at a scale factor of 2, 50
  // canvas units; the element limits the travel.
  element->SetDirection(ScreenDirectionToCanvas(direction), PixelsToCanvas(length));
}

ENG_COMPONENT(CommonInputUiControllerFixed);

}  // namespace game
