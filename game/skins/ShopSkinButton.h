#pragma once
// ShopSkinButton: one skin in the shop's grid. It shows the skin's icon (the locked
// silhouette while not owned), what it takes (a coin price, n/N videos, "won by progress")
// and a frame while worn; its highlight flashes during the random unlock's search. A tap
// asks the shop to act on the skin (OnTapped): buy it, watch a video towards it, or wear it.
// Lives in the shop screen's template, built once per skin when the screen is created.
#include <string>

#include "engine/anim/Tween.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

class DefaultSkinReward;

struct FindAnimationInfo {
  float Duration = 0.25f;  // seconds of one flash
  float Value = 1.0f;      // highlight opacity it reaches
  void Describe(eng::Fields& f) {
    f("Duration", Duration);
    f("Value", Value);
  }
};

class ShopSkinButton : public eng::Component {
 public:
  eng::Event<ShopSkinButton&> OnTapped;

  void Initialize(DefaultSkinReward* skin);
  DefaultSkinReward* Skin() const { return _skin.Get(); }
  // Redraws the icon, the panel and the worn frame from the skin's state.
  void UpdateButton();
  // Flashes the highlight once (the random search passing over this button).
  void PlayFindAnimation();
  void Show();
  void Hide();
  // What the panel says now ("450", "1/3", the name), for tests and the autopilot.
  const std::string& PanelText() const { return _panelText; }

  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<DefaultSkinReward> _skin;
  eng::Ref<eng::Button> _selectButton;
  eng::Ref<eng::Image> _skinImage;
  eng::Ref<eng::Node> _buttomRoot;  // the panel under the icon
  eng::Ref<eng::Text> _textPrice;
  eng::Ref<eng::Node> _coinIcon;    // shown with a coin price
  eng::Ref<eng::Node> _adsIcon;     // shown with a video count
  eng::Ref<eng::Node> _selection;   // the frame around the worn skin
  eng::Ref<eng::CanvasGroup> _findCanvasGroup;
  FindAnimationInfo _findAnimationInfo;
  eng::Tween _findTweener;
  eng::Subscription _click;
  std::string _panelText;
};

}  // namespace game
