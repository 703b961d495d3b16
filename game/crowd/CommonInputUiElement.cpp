/*
 * Places the knob of an on-screen stick and answers where it is and how far it may go.
 * SetDirection limits the requested distance by MaxMagnitude, which is read from the background at
 * each call, so a resized background takes effect at the next move.
 */
#include "game/crowd/CommonInputUiElement.h"

#include <algorithm>

#include "engine/content/Fields.h"

namespace game {

void CommonInputUiElement::Describe(eng::Fields& f) {
  f("_rectTransform", _rectTransform);
  f("_stick", _stick);
  f("_backgroundImage", _backgroundImage);
}

void CommonInputUiElement::SetContent(eng::RectTransform* rectTransform, eng::Node* stick,
                                      eng::Image* backgroundImage) {
  _rectTransform = rectTransform;
  _stick = stick;
  _backgroundImage = backgroundImage;
}

eng::RectTransform* CommonInputUiElement::Rect() const {
  if (auto* rect = _rectTransform.Get()) return rect;
  // May still be null when the node has no rectangle, so callers have to check.
  return GetNode().GetComponent<eng::RectTransform>();
}

float CommonInputUiElement::MaxMagnitude() const {
  eng::Image* background = _backgroundImage.Get();
  if (!background) return 0.0f;
  auto* rect = background->GetNode().GetComponent<eng::RectTransform>();
  // Without a background or its rectangle the limit is 0, which holds the knob at the centre.
  return rect ? rect->Size().x * 0.5f : 0.0f;
}

void CommonInputUiElement::SetDirection(glm::vec2 direction, float magnitude) {
  eng::Node* stick = _stick.Get();
  if (!stick) return;
  float clamped = std::clamp(magnitude, 0.0f, MaxMagnitude());
  // The limit holds only for a direction no longer than 1. With a background 200 wide, a magnitude
  // of 150 is cut to 100, and direction (0.6, 0.8) puts the knob at (60, 80).
  glm::vec2 position = direction * clamped;
  // Interface nodes are placed by their rectangle; a plain node by its local position.
  if (auto* rect = stick->GetComponent<eng::RectTransform>())
    rect->SetAnchoredPosition(position);
  else
    stick->SetLocalPosition({position.x, position.y, 0.0f});
}

// Chooses between rectangle and plain node as SetDirection does, so it reads back the position
// that call wrote.
glm::vec2 CommonInputUiElement::StickPosition() const {
  eng::Node* stick = _stick.Get();
  if (!stick) return glm::vec2(0.0f);
  if (auto* rect = stick->GetComponent<eng::RectTransform>()) return rect->AnchoredPosition();
  return {stick->LocalPosition().x, stick->LocalPosition().y};
}

void CommonInputUiElement::SetActive(bool isActive) { GetNode().SetActive(isActive); }

ENG_COMPONENT(CommonInputUiElement);

}  // namespace game
