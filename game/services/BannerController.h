#pragma once
// BannerController: shows and hides the banner for screens that want it out of the way (the
// chest room hides it while open), remembers whether it is up, and takes it down when the
// player turns ads off.
#include "engine/scene/Event.h"
#include "engine/scene/Subscription.h"
#include "game/core/SingletonComponent.h"

namespace game {

class BannerController : public SingletonComponent<BannerController> {
 public:
  eng::Event<bool> OnBannerActivityChanged;

  void ShowBanner();
  void HideBanner();
  bool BannerEnabled() const { return bannerEnabled; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool bannerEnabled = false;
  eng::Subscription _adsDisabling;
};

}  // namespace game
