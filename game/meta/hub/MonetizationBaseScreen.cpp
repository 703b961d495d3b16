/*
 * Ties a feature screen's close button to the hub: the click is subscribed when the screen becomes
 * active and dropped when it is hidden.
 */
#include "game/meta/hub/MonetizationBaseScreen.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/meta/hub/FeaturesHubScreen.h"
#include "game/ui/ScreensManager.h"

namespace game {

void MonetizationBaseScreen::Describe(eng::Fields& f) {
  ScreenBase::Describe(f);
  f("closeButton", closeButton);
}

void MonetizationBaseScreen::Show() {
  // Taken before the base Show, so a repeated call keeps its subscription.
  bool wasActive = IsActive();
  ScreenBase::Show();
  if (wasActive) return;
  if (eng::Button* close = closeButton.Get())
    _close = close->OnClick.Add([] { ScreensManager::Instance().ShowScreen<FeaturesHubScreen>(); });
}

void MonetizationBaseScreen::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) _close.Reset();
  ScreenBase::Hide(data);
}

}  // namespace game
