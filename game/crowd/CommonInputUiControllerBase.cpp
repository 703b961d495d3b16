/*
 * Connects an input reader to an on-screen stick for as long as the screen is shown. Create
 * records where the stick's centre lies on the screen, Show subscribes to the reader and starts
 * it, and Hide stops it and lets go. The reader's events arrive at virtual handlers, which here
 * only switch the pressed flag; derived controllers move the knob, using the conversion helpers to
 * get from screen pixels to canvas units.
 */
#include "game/crowd/CommonInputUiControllerBase.h"

#include <glm/geometric.hpp>

#include "engine/content/Fields.h"
#include "engine/ui/Canvas.h"

namespace game {

void CommonInputUiControllerBase::Describe(eng::Fields& f) {
  f("_inputUiElement", _inputUiElement);
  f("_inputReader", _inputReader);
}

void CommonInputUiControllerBase::SetContent(CommonInputUiElement* element, CommonInputReader* reader) {
  _inputUiElement = element;
  _inputReader = reader;
}

void CommonInputUiControllerBase::Create() {
  CommonInputUiElement* element = _inputUiElement.Get();
  eng::RectTransform* rect = element ? element->Rect() : nullptr;
  if (!rect) return;
  glm::vec2 centre = rect->CanvasRect().Center();
  eng::Canvas* canvas = rect->RootCanvas();
  _controllerPosition = canvas ? canvas->CanvasToScreen(centre) : centre;
}

void CommonInputUiControllerBase::Show() {
  // Starts as released; if a drag is running, the reader's Initialize below raises the down event
  // and sets the flag again.
  SetIsInputPressed(false);
  CommonInputReader* reader = _inputReader.Get();
  if (!reader) return;
  // Ends the subscriptions of an earlier Show, so repeated calls keep one handler per event.
  Unsubscribe();
  _dragSubscription = reader->OnDrag.Add([this](NewInputInfo info) { OnDragHandler(info); });
  _upSubscription = reader->OnPointerUpEvent.Add([this] { OnPointerUpHandler(); });
  _downSubscription = reader->OnPointerDownEvent.Add([this](glm::vec2 p) { OnPointerDownHandler(p); });
  // After subscribing, so that a drag already in progress shows the stick pressed.
  reader->Initialize();
}

void CommonInputUiControllerBase::Hide() {
  // Dispose first: its pointer-up still reaches this controller and releases the stick.
  if (CommonInputReader* reader = _inputReader.Get()) reader->Dispose();
  Unsubscribe();
}

void CommonInputUiControllerBase::Unsubscribe() {
  _dragSubscription.Reset();
  _upSubscription.Reset();
  _downSubscription.Reset();
}

void CommonInputUiControllerBase::SetIsInputPressed(bool pressed) {
  // Stored before CanShow is asked, because an override may decide by this flag.
  _isInputPressed = pressed;
  if (CommonInputUiElement* element = _inputUiElement.Get()) element->SetActive(CanShow());
}

float CommonInputUiControllerBase::PixelsToCanvas(float pixels) const {
  CommonInputUiElement* element = _inputUiElement.Get();
  eng::RectTransform* rect = element ? element->Rect() : nullptr;
  eng::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
  float factor = canvas ? canvas->ScaleFactor() : 1.0f;
  // With a scale factor of 2, 100 pixels become 50 canvas units. A factor of zero or less leaves
  // the value unconverted instead of dividing by it.
  return factor > 0.0f ? pixels / factor : pixels;
}

glm::vec2 CommonInputUiControllerBase::ScreenDirectionToCanvas(glm::vec2 direction) const {
  CommonInputUiElement* element = _inputUiElement.Get();
  eng::RectTransform* rect = element ? element->Rect() : nullptr;
  eng::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
  if (!canvas) return direction;
  // Mapping the origin too and subtracting it removes the canvas offset, leaving the pure
  // direction. If a canvas 1080 units high counts y downward, (0, 1) maps to 1079 - 1080 = -1 in
  // y. Normalising then drops the scale.
  glm::vec2 mapped = canvas->ScreenToCanvas(direction) - canvas->ScreenToCanvas(glm::vec2(0.0f));
  float length = glm::length(mapped);
  return length > 1e-6f ? mapped / length : glm::vec2(0.0f);
}

void CommonInputUiControllerBase::CentreStick() {
  if (CommonInputUiElement* element = _inputUiElement.Get()) element->SetDirection(glm::vec2(0.0f), 0.0f);
}

ENG_COMPONENT(CommonInputUiControllerBase);

}  // namespace game
