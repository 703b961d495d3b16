/*
 * Asks the ad manager on each frame while shown and passes the answer to the element only when it
 * differs from the last one drawn.
 */
#include "game/ui/UiWidgetsVideo.h"

#include "engine/content/TypeRegistry.h"
#include "game/services/AdvertisementManager.h"

namespace game {

void RewardedVideoAvailability::Show() {
  _shown = true;
  // Forced, because the element may not yet match the initial _available of false.
  Draw(true);
}

void RewardedVideoAvailability::OnFrame() {
  if (_shown) Draw(false);
}

void RewardedVideoAvailability::Draw(bool force) {
  const AdvertisementManager* ads = AdvertisementManager::TryGetInstance();
  bool available = ads && ads->IsVideoReady();
  if (!force && available == _available) return;
  _available = available;
  if (SwitchableUiElementBase* element = _switchableUiElement.Get()) element->SwitchActivity(available);
}

ENG_COMPONENT(RewardedVideoAvailability);

}  // namespace game
