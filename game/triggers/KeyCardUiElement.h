#pragma once
// KeyCardUiElement: one key-card counter of the game screen, for one colour: the picked count
// and the total placed ("{0}/{1}"), a bounce when a card is picked and a shake when a door
// refuses for lack of this colour. KeyCardUiController makes one per colour of the level.
//
// The shake ends when this counter's own "Shake" clip sends the clip event
// "Game/Animations/CardShakeEnded" (the animator sits on the counter's node), so a counter's
// shake ends only its own: a key shared on the event bus would end every counter shaking.
#include <string>

#include "engine/anim/ClipEventReceiver.h"
#include "engine/anim/Curve.h"
#include "engine/anim/Tween.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/levels/KeyCardType.h"
#include "game/triggers/KeyCardsSettings.h"

namespace eng {
class Animator;
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

class KeyCardUiElement : public eng::Component, public eng::ClipEventReceiver {
 public:
  static const int ShakeTriggerName;  // animator trigger "Shake"

  KeyCardUiElement();

  // The colour it counts; its card picture comes from the key-card settings.
  void Initialize(KeyCardType type);
  // Shows the count; a picked count above 0 bounces the counter first.
  void SetCount(int picked, int total);
  void Shake();

  KeyCardType CardType() const { return _cardType; }
  bool IsShaking() const { return _isShaking; }
  bool IsBouncing() const { return _scaleTargetTween.IsActive(); }
  const std::string& ShownText() const { return _shownText; }
  void SetParts(eng::Text* countText, eng::Animator* animator, eng::Node* bouncePoint);

  void OnClipEvent(const std::string& key) override;
  void OnFirstFrame() override;
  void Describe(eng::Fields& f) override;

 private:
  void Bounce();

  eng::Ref<eng::Image> _cardImage;               // the card picture, tinted per colour
  eng::Ref<KeyCardsSettings> _keyCardsSettings;  // the pictures of the colours
  eng::Ref<eng::Text> _cardCountText;
  std::string _cardTextFormat = "{0}/{1}";  // {0}: picked, {1}: placed
  eng::Ref<eng::Animator> _animator;        // "Shake" trigger; on this node
  eng::Ref<eng::Node> _targetBouncePoint;   // what bounces
  float _bounceScaleValue = 1.25f;          // uniform scale at the top of the bounce
  float _bounceDuration = 0.25f;            // seconds
  eng::Curve _bounceCurve;                  // fraction of the way to the top over 0..1, 0 -> 1 -> 0
  KeyCardType _cardType = KeyCardType::None;
  bool _isShaking = false;
  eng::Tween _scaleTargetTween;
  std::string _shownText;
};

}  // namespace game
