/*
 * Shows one colour's picked and total cards and animates changes. Initialize sets the look from
 * the settings, SetCount rebuilds the text and may start a scale tween, and Shake fires an
 * animator trigger. The bounce ends through the tween's completion callback, the shake through a
 * clip event, so each has its own state.
 */
#include "game/triggers/KeyCardUiElement.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TweenSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"
#include "game/core/EventKeys.h"

namespace game {

ENG_COMPONENT(KeyCardUiElement);

const int KeyCardUiElement::ShakeTriggerName = eng::Animator::StringToHash("Shake");

namespace {
// Searching resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again and the loop ends.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}
}  // namespace

KeyCardUiElement::KeyCardUiElement()
    : _bounceCurve(std::vector<eng::Keyframe>{{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, -4.0f}}) {}

void KeyCardUiElement::Describe(eng::Fields& f) {
  f("_cardImage", _cardImage);
  f("_keyCardsSettings", _keyCardsSettings);
  f("_cardCountText", _cardCountText);
  f("_cardTextFormat", _cardTextFormat);
  f("_animator", _animator);
  f("_targetBouncePoint", _targetBouncePoint);
  f("_bounceScaleValue", _bounceScaleValue);
  f("_bounceDuration", _bounceDuration);
  f("_bounceCurve", _bounceCurve);
}

void KeyCardUiElement::Initialize(KeyCardType type) {
  _cardType = type;
  const KeyCardsSettings* settings = _keyCardsSettings.Get();
  const KeyCardInfo* info = settings ? settings->GetKeyCardInfo(type) : nullptr;
  eng::Image* image = _cardImage.Get();
  // The colour is already stored, so a missing settings entry or image only leaves the picture as
  // it was.
  if (!info || !image) return;
  image->SetColor(info->CardColor);
  if (info->CardSprite.empty()) return;
  std::string error;
  if (auto sprite = eng::LoadContentSprite(info->CardSprite, {}, error)) image->SetSprite(std::move(sprite));
  else eng::Log::Error("KeyCardUiElement: " + error);
}

void KeyCardUiElement::SetParts(eng::Text* countText, eng::Animator* animator, eng::Node* bouncePoint) {
  _cardCountText = countText;
  _animator = animator;
  _targetBouncePoint = bouncePoint;
}

void KeyCardUiElement::SetCount(int picked, int total) {
  if (picked > 0) Bounce();
  // Each call starts again from the format, as the placeholders are gone from the shown text:
  // "{0}/{1}" with 2 and 5 gives "2/5".
  _shownText = _cardTextFormat;
  ReplaceAll(_shownText, "{0}", std::to_string(picked));
  ReplaceAll(_shownText, "{1}", std::to_string(total));
  if (eng::Text* text = _cardCountText.Get()) text->SetText(_shownText);
}

void KeyCardUiElement::Bounce() {
  // A running bounce is left to finish; a second one begun halfway would start from an already
  // enlarged scale.
  if (_scaleTargetTween.IsActive()) return;
  eng::Node* target = _targetBouncePoint.Get();
  if (!target) return;
  _scaleTargetTween = eng::TweenSystem::Of(GetScene()).Scale(*target, _bounceScaleValue, _bounceDuration);
  _scaleTargetTween.SetEase(_bounceCurve);
  eng::Ref<KeyCardUiElement> self(this);
  _scaleTargetTween.OnComplete([self] {
    if (KeyCardUiElement* element = self.Get()) element->_scaleTargetTween = {};
  });
}

void KeyCardUiElement::Shake() {
  // Stays set until OnClipEvent receives the shake-end key.
  _isShaking = true;
  if (eng::Animator* animator = _animator.Get()) animator->SetTrigger(ShakeTriggerName);
}

void KeyCardUiElement::OnFirstFrame() {
  eng::Animator* animator = _animator.Get();
  if (animator && &animator->GetNode() != &GetNode())
    eng::Log::Error("Key-card counter '" + GetNode().Path() + "': its _animator is on '" + animator->GetNode().Path() +
                    "', whose shake-end event never reaches the counter; put the animator on the counter's node");
}

void KeyCardUiElement::OnClipEvent(const std::string& key) {
  if (key == EventKeys::GameCardShakeEnded) _isShaking = false;
}

}  // namespace game
