#pragma once
// MonetizationBaseScreen: a feature screen opened from the features hub; its close button
// goes back to the hub.
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Button;
}

namespace game {

class MonetizationBaseScreen : public ScreenBase {
 public:
  void Describe(eng::Fields& f) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;

  eng::Ref<eng::Button> closeButton;

 private:
  eng::Subscription _close;
};

}  // namespace game
