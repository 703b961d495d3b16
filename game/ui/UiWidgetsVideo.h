#pragma once
// RewardedVideoAvailability: while its screen is shown, draws a switchable element (usually
// a SwitchableUiButtonElement that hides the video button) as on exactly when a rewarded
// video can be shown, so a player is never offered a video that cannot come; the button
// comes back as soon as the ad network has one ready. Put it on a node that stays active
// (the screen's root), not on the button it hides.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/ScreenTypes.h"
#include "game/ui/UiWidgetsSwitchable.h"

namespace game {

class RewardedVideoAvailability : public eng::Component, public IScreenComponent {
 public:
  // The last state drawn.
  bool IsAvailable() const { return _available; }

  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override { _shown = false; }
  void OnFrame() override;
  void Describe(eng::Fields& f) override { f("_switchableUiElement", _switchableUiElement); }

  eng::Ref<SwitchableUiElementBase> _switchableUiElement;

 private:
  void Draw(bool force);

  bool _shown = false;
  bool _available = false;
};

}  // namespace game
